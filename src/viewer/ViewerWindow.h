#pragma once

#include "store/SearchListModel.h"

#include <QWidget>

class QStatusBar;
class QTreeView;
class Session;

namespace viewer {

// The viewer's window: the searches of the category the viewer is named
// after. Double click or Enter runs one and ends the viewer.
class frmMain : public QWidget
{
    Q_OBJECT
public:
    // `key`: the category to list, the viewer's own file name.
    frmMain(Session &session, const QString &key, QWidget *parent = nullptr);

    void Form_Load();
    void Init_ListView();
    void Load_ListView_Items(const QString &baseName);
    // Starts the default browser on the selected search, or opens the
    // viewer's own browser window when the default browser is not known.
    // Returns whether the viewer may end now.
    bool LaunchSelectedSearch();

    const SearchListModel &searches() const { return m_searches; }
    QTreeView *list() const { return lvListView; }

signals:
    // The viewer is done: a search was handed to the browser.
    void finished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void pick();
    void layOut();

    Session &m_session;
    QString m_key;
    // Set once the load handler has run.
    bool m_loaded = false;
    SearchListModel m_searches;
    QTreeView *lvListView;
    QStatusBar *sbStatusBar;
};

} // namespace viewer
