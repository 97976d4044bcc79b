#pragma once

#include "platform/form.h"

class frmMain;

// The pictures-and-videos dialog: names a picture and a video for the question
// the study window shows. Every change is written into the study window's
// current row at once and stored through its "Update"; closing stores nothing.
class frmImage : public platform::Form
{
    Q_OBJECT
    using Self = frmImage;

public:
    frmImage();
    ~frmImage() override;

    void Event_Open() override;
    void cmdLoad_Action();
    void cmdDelete_Action();
    void cmdLoadVideo_Action();
    void cmdDeleteVideo_Action();
    void cmdRead_Action();
    void cmdExit_Action();
    void _Untitled_Action();

    // The file the last chooser returned; empty after a cancelled one.
    QString mFile;

protected:
    platform::FrameDecl frame() const override;
    QList<std::span<const platform::ControlDecl>> declarations() const override;
    QList<platform::HandlerEntry> handlers() override;

private:
    // Names and previews of the study window's shown question.
    void showQuestion(frmMain *study);
    // The study window when its shown row may take a media name; otherwise the
    // press is refused (with a notice where there is something to say).
    frmMain *writableStudy();
    // Writes one media column of the shown row and commits; a failure is reported.
    bool storeName(frmMain &study, const QString &column, const QString &name);

    // The question (its ID) whose names the dialog shows.
    QString m_questionId;
};
