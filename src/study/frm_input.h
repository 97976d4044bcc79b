#pragma once

#include "data/database.h"
#include "platform/form.h"

// The count prompt: asks how many questions a random test shall have and
// hands the number to the study window, which draws the test the prompt serves
// (serve; txtTrace shows it: "1" the current chapter, "2" the whole bank).
class frmInput : public platform::Form
{
    Q_OBJECT
    using Self = frmInput;

public:
    frmInput();
    ~frmInput() override;

    enum class Test { None, Chapter, WholeBank };
    // The test the next Ok draws, set as the study window opens the prompt.
    void serve(Test test);

    void Event_Open() override;
    void cmdOK_Action();
    void cmdCancel_Action();

    // The prompt's own connection, opened by Ok.
    data::Database QVR1D;

    static constexpr const char *kTitle = "How Many Questions Would Like For This Test?";

protected:
    platform::FrameDecl frame() const override;
    QList<std::span<const platform::ControlDecl>> declarations() const override;
    QList<platform::HandlerEntry> handlers() override;

private:
    Test m_test = Test::None;
};
