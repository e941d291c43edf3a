#pragma once

#include <QMainWindow>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class Session;
class frmBrowser;

// The browser frame: the built-in browser windows live in it. It opens with
// the first browser window shown and hands control back to the main window
// when it closes.
class MDIForm1 : public QMainWindow
{
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Lumbrook Web Search");

    // The session's open frame, or none.
    static MDIForm1 *instance(const Session &session);
    // Shows a browser window maximised in the session's frame, opening the
    // frame first when it is not open.
    static void showBrowserWindow(Session &session, frmBrowser *window);

    QList<frmBrowser *> browserWindows() const;
    QMdiArea *area() const { return m_area; }
    // Two thirds of the frame's area: the size of a restored or cascaded window.
    QSize usableSize() const;

    void mnuReturn_Click();
    void mnuCloseAll_Click();
    void mnuTileVertical_Click();
    void mnuTileHorizontal_Click();
    void mnuCascade_Click();
    void mnuMinimizeAll_Click();
    void mnuRestoreAll_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    explicit MDIForm1(Session &session);
    void keepUsable(QMdiSubWindow *sub) const;
    void buildMenus();
    void fillWindowList();
    void returnToMainWindow();

    Session &m_session;
    QMdiArea *m_area;
    QMenu *m_windowMenu = nullptr;
    QList<QAction *> m_windowEntries;
};
