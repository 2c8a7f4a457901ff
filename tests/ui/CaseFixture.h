// A program directory for the case-record tests: dat/ with a class list, and stores written
// straight into their record files.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "GbkText.h"
#include "records/RecordFormat.h"

// dat/mvinit.ini with the classes 财运 and 婚姻.
inline void WriteClassList(const QString& appDir) {
    // The dat folder is made before the file is opened, since QFile does not create missing
    // folders; mkpath also succeeds when the folder is already there.
    QDir(appDir).mkpath(QStringLiteral("dat"));
    QFile ini(appDir + QStringLiteral("/dat/mvinit.ini"));
    // qFatal stops the whole test run, so no test goes on without the class list that the save and
    // search tests rely on.
    if (!ini.open(QIODevice::WriteOnly)) qFatal("cannot write mvinit.ini");
    // The text is GBK-encoded, like the other data written here, with CR LF line breaks; count=2
    // matches the two numbered entries that follow.
    ini.write(QByteArray::fromStdString(Gbk(QStringLiteral("[classes]\r\ncount=2\r\n1=财运\r\n2=婚姻\r\n"))));
}

// One slot of a written store. A spec given as {name} is a live case cast in 2008; the search test
// gives one case 2010 so that a year range can tell the cases apart.
struct SlotSpec {
    QString asker;
    bool deleted = false;
    std::int16_t year = 2008;
};

// dat/morvel0.dat holding the given cases in order (ids 0, 1, ...), without pane files.
inline void WriteStore(const QString& appDir, const std::vector<SlotSpec>& cases) {
    using namespace chenglan;
    QDir(appDir).mkpath(QStringLiteral("dat"));
    // slotCount is the number of specs and freeCount grows by one per deleted spec: {live,
    // deleted, deleted} gives 3 slots, 2 free.
    RecordFileHeader header;
    header.slotCount = static_cast<std::int32_t>(cases.size());
    for (const SlotSpec& s : cases) header.freeCount += s.deleted ? 1 : 0;
    QByteArray bytes;
    // The header comes first, then each slot in spec order, so slot i follows i earlier slots and
    // its id equals its position.
    const auto head = header.Encode();
    bytes.append(reinterpret_cast<const char*>(head.data()), static_cast<qsizetype>(head.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        CaseRecord r;
        // Ids are the vector indices, so the ids given to OnCase and Stored in the tests are
        // positions in `cases`.
        r.id = static_cast<std::int32_t>(i);
        r.deleted = cases[i].deleted ? 1 : 0;
        SetField(r.asker, Gbk(cases[i].asker));
        SetField(r.category, Gbk(QStringLiteral("财运")));
        SetField(r.matter, Gbk(QStringLiteral("问财")));
        SetField(r.note, Gbk(QStringLiteral("备注:")));
        // Every case shares these lines, class, matter, note and method. Only the asker, the
        // deleted flag and the year differ between slots.
        SetField(r.mainLines, "222131");
        SetField(r.changedLines, "222121");
        SetField(r.methodName, Gbk(QStringLiteral("铜钱摇卦")));
        // Only the year comes from the spec; the month, day, hour and minute are fixed at 10-17
        // 09:30.
        r.castTime = {cases[i].year, 10, 17, 9, 30};
        const auto slot = r.Encode();
        bytes.append(reinterpret_cast<const char*>(slot.data()), static_cast<qsizetype>(slot.size()));
    }
    QFile file(appDir + QStringLiteral("/dat/morvel0.dat"));
    // WriteOnly truncates any existing store. A short write is treated as a failure just as an
    // open error is.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write the store");
}
