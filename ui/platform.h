#pragma once

// Everything the forms need from the machine, in one struct the form is built with:
// tests replace any member to record or to refuse. The members here default to what a
// headless build can do; view/desktopplatform.h adds the dialogs and the shell.

#include "project/project.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ui {

enum class PermissionStatus { Granted, Denied, PermanentlyDenied };

using PermissionResultHandler
    = std::function<void(const QStringList& names, const QList<PermissionStatus>& results)>;
using RationaleHandler
    = std::function<void(const QStringList& names, std::function<void()> proceed)>;

struct Platform {
    // The user's documents folder, created when missing; empty when there is none.
    std::function<QString()> documentsFolder;
    std::function<QDateTime()> now;
    // A message dialog; onClose runs when the user dismisses it.
    std::function<void(const QString& text, std::function<void()> onClose)> showMessage;
    // The standard error report.
    std::function<void(const QString& text)> showError;
    // The runtime permission service; on the desktop every permission is granted at once.
    std::function<void(
        const QStringList& names, PermissionResultHandler onResult, RationaleHandler onRationale)>
        requestPermissions;
    // Hands a web or mailto: address to the shell; the outcome is not looked at.
    std::function<void(const QString& url)> openUrl;
    // The user's locale, for every number and date text of the program.
    QLocale locale;

    // What a project needs besides, each with a headless default that asks nobody:
    // Where the copies of unsaved work are kept between runs; empty keeps none.
    std::function<QString()> appDataFolder;
    // A question and its answers ("保存", "不保存", "取消"): the index of the answer
    // chosen, -1 when the user dismissed the question.
    std::function<int(const QString& text, const QStringList& answers)> ask;
    // The file dialogs: the path chosen, empty when the user cancelled. `filter` as Qt's
    // file dialogs write it, "嵌岩桩工程文件 (*.rockpile)".
    std::function<QString(const QString& folder, const QString& filter)> chooseOpenFile;
    std::function<QString(const QString& proposed, const QString& filter)> chooseSaveFile;
    // The project header dialog (文件 ▸ 工程信息…): the header as edited, or none when
    // the user cancelled.
    std::function<std::optional<project::ProjectHeader>(const project::ProjectHeader& header)>
        editProjectHeader;

    Platform();
};

// The locale's decimal separator as one character.
QChar DecimalSeparator(const QLocale& locale);

} // namespace ui
