/*
 * Lets a page's owner mute what its scripts raise and decide whether it may open windows. Each
 * JavaScript override tests m_silent at the moment of the call, then answers by itself or hands
 * over to QWebEnginePage.
 */
#include "SilentPage.h"

SilentPage::SilentPage(QObject *parent) : QWebEnginePage(parent) {}

QWebEnginePage *SilentPage::createWindow(WebWindowType)
{
    // Null makes Qt WebEngine open no window.
    return m_newWindow ? m_newWindow() : nullptr;
}

void SilentPage::javaScriptAlert(const QUrl &origin, const QString &msg)
{
    if (!m_silent)
        QWebEnginePage::javaScriptAlert(origin, msg);
}

bool SilentPage::javaScriptConfirm(const QUrl &origin, const QString &msg)
{
    // While silent, the script gets the answer that Cancel would give.
    return m_silent ? false : QWebEnginePage::javaScriptConfirm(origin, msg);
}

bool SilentPage::javaScriptPrompt(const QUrl &origin, const QString &msg,
                                  const QString &defaultValue, QString *result)
{
    return m_silent ? false : QWebEnginePage::javaScriptPrompt(origin, msg, defaultValue, result);
}

void SilentPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                          const QString &message, int lineNumber,
                                          const QString &sourceID)
{
    if (!m_silent)
        QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceID);
}
