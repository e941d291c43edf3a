#pragma once

#include "browser/BrowserWindow.h"

class QToolBar;

namespace viewer {

// The viewer's own browser window: a top-level window with a navigation
// toolbar and an address box; captions come from the page.
class frmBrowser : public BrowserWindow
{
    Q_OBJECT
public:
    // Pages are saved into `folder` unless the user picks another.
    explicit frmBrowser(const QString &folder, QWidget *parent = nullptr);

    // Runs the toolbar button of that key.
    void tbToolBar_ButtonClick(const QString &key);
    void SavePage();
    void PrintPage();

    static inline const QString LoadingCaption = QStringLiteral("Loading web site ...");

protected:
    void layOut() override;
    void prepareLoad() override;

private:
    QString m_folder;
    QToolBar *tbToolBar;
};

} // namespace viewer
