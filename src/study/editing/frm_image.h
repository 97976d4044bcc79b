#pragma once

#include "platform/form.h"
#include "platform/spoken_help.h"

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
    // What differs between the picture half and the video half of the dialog.
    struct Media;
    static const Media kPicture;
    static const Media kVideo;

    // Names and previews of the study window's shown question.
    void showQuestion(frmMain *study);
    // Shows file in the kind's preview (the picture or the player); empty shows none.
    void preview(const Media &kind, const QString &file);
    // Load and Delete of one kind.
    void load(const Media &kind);
    void remove(const Media &kind);
    // The study window when its shown row may take a media name; otherwise the
    // press is refused (with a notice where there is something to say).
    frmMain *writableStudy();
    // Writes the kind's column of the shown row and commits; a failure is reported.
    bool storeName(frmMain &study, const Media &kind, const QString &name);

    // The question (its ID) whose names the dialog shows.
    QString m_questionId;
    // Help read aloud, or stopped (cmdRead shows which).
    platform::SpokenHelp m_help;
};
