#pragma once

#include <QString>

namespace testing {

// Another writer of the bank, by the name a test table gives it: "foreign", a plain
// SQLite connection that none of this program's hooks see, or "copy", a connection
// of this program's own data layer, as a second copy of the program writes. Runs the
// statements and commits them; the empty text when they ran, else why not:
//   const QString error = testing::otherWrites(writer, bankFile, sql);
//   QVERIFY2(error.isEmpty(), qPrintable(error));
QString otherWrites(const QString &writer, const QString &bankFile, const QString &sql);

// The same within a test case, which fails (QVERIFY) when the statements did not run.
void verifyOtherWrites(const QString &writer, const QString &bankFile, const QString &sql);

// While one lives, sql runs on another connection ("foreign") right before the next
// change of this program begins, once: between the read a decision made and its write.
// An empty sql runs nothing.
class MeanwhileWrites
{
public:
    MeanwhileWrites(const QString &bankFile, const QString &sql);
    ~MeanwhileWrites();
    MeanwhileWrites(const MeanwhileWrites &) = delete;
    MeanwhileWrites &operator=(const MeanwhileWrites &) = delete;
};

} // namespace testing
