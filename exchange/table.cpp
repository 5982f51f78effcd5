/*
 * Reads a pile schedule file from disk into a TableReading. It checks in turn that the path is a
 * file, that the file is within MaximumTableFileSize, and that it opens and reads whole. Any
 * failure returns only an error, with no table. A ZIP by content, or an xlsx or xlsm suffix, goes
 * to ReadXlsxBytes. Files starting with the four bytes below are refused with advice to resave.
 * Everything else goes to ReadCsvBytes.
 */
#include "exchange/table.h"

#include <QFile>
#include <QFileInfo>

namespace exchange {

TableReading ReadTableFile(const QString& path, QChar sep)
{
    TableReading reading;
    QFile file(path);
    if (!QFileInfo(path).isFile()) {
        reading.error
            = QFileInfo::exists(path) ? QStringLiteral("不是文件") : QStringLiteral("文件不存在");
        return reading;
    }
    if (file.size() > MaximumTableFileSize) {
        reading.error = QStringLiteral("文件有 %1 MB，桩表文件至多 %2 MB")
                            .arg((file.size() + (1 << 20) - 1) >> 20)
                            .arg(MaximumTableFileSize >> 20);
        return reading;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        reading.error = QStringLiteral("无法打开（%1）").arg(file.errorString());
        return reading;
    }
    // Read whole, with the size checked once more: the file may have grown meanwhile.
    const QByteArray bytes = file.read(MaximumTableFileSize + 1);
    if (bytes.size() > MaximumTableFileSize) {
        reading.error = QStringLiteral("文件超过 %1 MB").arg(MaximumTableFileSize >> 20);
        return reading;
    }
    if (file.error() != QFileDevice::NoError) {
        reading.error = QStringLiteral("无法读取（%1）").arg(file.errorString());
        return reading;
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Content wins over the suffix: a ZIP named .csv is still read as XLSX.
    if (bytes.startsWith("PK") || suffix == QLatin1String("xlsx")
        || suffix == QLatin1String("xlsm"))
        return ReadXlsxBytes(bytes, sep);
    if (bytes.startsWith("\xD0\xCF\x11\xE0")) {
        reading.error = QStringLiteral("这是 Excel 97-2003 的 .xls 文件或加密的工作簿；"
                                       "请在电子表格程序中另存为 .xlsx 或 .csv 后再导入");
        return reading;
    }
    return ReadCsvBytes(bytes);
}

} // namespace exchange
