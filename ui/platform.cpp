/*
 * Supplies the headless defaults for every member of Platform, so a form works with no display:
 * messages and errors go to the log, each permission is granted at once, questions come back as
 * dismissed and the file and header dialogs come back cancelled. Each member is a std::function
 * that a caller can replace.
 */
#include "ui/platform.h"

#include <QDebug>
#include <QDir>
#include <QStandardPaths>

namespace ui {

Platform::Platform()
    : locale(QLocale::system())
{
    // The folder is created on each call, so whatever uses the returned path finds it there.
    documentsFolder = [] {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!folder.isEmpty())
            QDir().mkpath(folder);
        return folder;
    };
    now = [] { return QDateTime::currentDateTime(); };
    showMessage = [](const QString& text, std::function<void()> onClose) {
        qInfo().noquote() << text;
        // With no dialog to dismiss, onClose runs at once, before showMessage returns.
        if (onClose)
            onClose();
    };
    showError = [](const QString& text) { qWarning().noquote() << text; };
    requestPermissions
        = [](const QStringList& names, PermissionResultHandler onResult, RationaleHandler) {
              // The results list has one Granted for each name, in the same order; the rationale
              // handler is never called.
              if (onResult)
                  onResult(names, QList<PermissionStatus>(names.size(), PermissionStatus::Granted));
          };
    openUrl = [](const QString& url) { qInfo().noquote() << "open" << url; };
    appDataFolder = [] { return QString(); };
    ask = [](const QString& text, const QStringList&) {
        qInfo().noquote() << text;
        // -1 is the dismissed answer, so callers take the path they take when the user closes the
        // question.
        return -1;
    };
    chooseOpenFile = [](const QString&, const QString&) { return QString(); };
    chooseSaveFile = [](const QString&, const QString&) { return QString(); };
    editProjectHeader
        = [](const project::ProjectHeader&) { return std::optional<project::ProjectHeader>(); };
}

QChar DecimalSeparator(const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    // Falls back to '.' when the locale gives an empty decimal point.
    return point.isEmpty() ? QLatin1Char('.') : point.front();
}

} // namespace ui
