#pragma once

// Files and projects for the schedule tests.

#include "tests/project/project_fixtures.h"

#include <QFile>
#include <QTest>

namespace exchange_testing {

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        QTest::qFail(qPrintable(QStringLiteral("cannot read ") + path), __FILE__, __LINE__);
    return file.readAll();
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        QTest::qFail(qPrintable(QStringLiteral("cannot write ") + path), __FILE__, __LINE__);
}

// The five piles of the report tests (every section, both processes, every precision)
// with labels that a CSV must quote or guard, and design loads on some.
inline project::Project LabelledPiles()
{
    project::Project p = project_testing::FivePiles();
    p.header.name = QStringLiteral("某铁路特大桥");
    p.setLabel(0, QStringLiteral("1#墩-1"));
    p.setLabel(1, QStringLiteral("含,逗号 与\"引号\""));
    p.setLabel(2, QStringLiteral("=1+2"));
    p.setLabel(3, QStringLiteral("两行\n标签"));
    p.setDesignLoad(0, 9800.5);
    p.setDesignLoad(2, 30000);
    p.setDesignLoad(4, 1e6);
    return p;
}

// `count` piles, the five of LabelledPiles over and over, each labelled by its place.
inline project::Project RepeatedPiles(int count)
{
    const project::Project five = LabelledPiles();
    project::Project p;
    for (int i = 0; i < count; ++i) {
        project::Pile pile = five.pile(i % five.pileCount());
        pile.label = QStringLiteral("P%1").arg(i + 1);
        p.append(std::move(pile));
    }
    return p;
}

} // namespace exchange_testing
