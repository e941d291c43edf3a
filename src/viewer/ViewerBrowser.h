#pragma once

#include <QWidget>

class AddressHistory;
class BrowserComponent;
class QComboBox;
class QTimer;
class QToolBar;

namespace viewer {

// The viewer's own browser window: a top-level window with a navigation
// toolbar and an address box; captions come from the page.
class frmBrowser : public QWidget
{
    Q_OBJECT
public:
    // Pages are saved into `folder` unless the user picks another.
    explicit frmBrowser(const QString &folder, QWidget *parent = nullptr);

    QString StartingAddress;

    BrowserComponent *browser() const { return brwWebBrowser; }
    QStringList history() const;
    // Runs the toolbar button of that key.
    void tbToolBar_ButtonClick(const QString &key);
    void SavePage();
    void PrintPage();

    static inline const QString LoadingCaption = QStringLiteral("Loading web site ...");

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form_Load();
    void layOut();
    void timTimer_Timer();
    void navigationFinished();

    QString m_folder;
    bool m_loaded = false;
    QToolBar *tbToolBar;
    QWidget *picAddress;
    QComboBox *cboAddress;
    BrowserComponent *brwWebBrowser;
    QTimer *timTimer;
    AddressHistory *m_history;
};

} // namespace viewer
