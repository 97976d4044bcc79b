#pragma once

#include "support/doubles.h"
#include "support/program_fixture.h"

#include <QObject>

namespace testing {

// The window tests' common case frame: the radio pictures installed once,
// then before every case fresh doubles and a fresh temporary folder, after it
// every window closed. A test with more to undo after a case declares its own
// cleanup() slot and calls WindowTest::cleanup() from it.
class WindowTest : public QObject
{
    Q_OBJECT

public:
    explicit WindowTest(ProgramFixture::OtherPictures pictures = ProgramFixture::OtherPictures::None)
        : m_pictures(pictures)
    {
    }

protected:
    ProgramFixture m_program;
    Doubles m_doubles{};

    // The first column of the first row that sql selects from the bank (ProgramFixture::cell).
    QString cell(const QString &sql) const { return m_program.cell(sql); }
    // What the next questions of the program are answered, Yes or No, in order.
    void answer(const QList<bool> &answers)
    {
        for (bool a : answers)
            m_doubles.dialogs->answers.enqueue(a);
    }

protected slots:
    void initTestCase() { ProgramFixture::installPictures(m_pictures); }
    void init() { m_doubles = m_program.begin(); }
    void cleanup() { m_program.end(); }

private:
    ProgramFixture::OtherPictures m_pictures;
};

} // namespace testing
