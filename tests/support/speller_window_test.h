#pragma once

#include "speller/diruz_ereziru.h"
#include "speller/ui/diruz_ereziru_check.h"
#include "speller/ui/spell_check_owner.h"
#include "support/window_test.h"

namespace testing {

// The frame of the window tests whose fields run the speller: besides WindowTest's,
// the speller and its check stand as at program start before and after every case,
// so no case meets a word list or a marking another case left.
class SpellerWindowTest : public WindowTest
{
    Q_OBJECT

protected slots:
    void init()
    {
        WindowTest::init();
        resetSpeller();
    }
    void cleanup()
    {
        WindowTest::cleanup();
        resetSpeller();
    }

private:
    static void resetSpeller()
    {
        DiruzEreziru::reset();
        speller::check().reset();
    }
};

} // namespace testing
