#pragma once

// One visit of the study window, without a widget: the state its decisions read
// and the operations that change it. The window shows it and turns the student's
// inputs into its operations; its controls hold no state of their own.

#include "study/visit_shown.h"

namespace study {

class Visit
{
public:
    // ---- The answers: counters, score, answer mode, the questions counted ----

    // ---- The visit's scope: its chapter, the session it studies, where it resumes ----

    // ---- The shown question and its edit state ----
    ShownQuestion &shown() { return m_shown; }
    const ShownQuestion &shown() const { return m_shown; }

private:
    // ---- The answers ----

    // ---- The scope ----

    // ---- The shown question ----
    ShownQuestion m_shown;
};

} // namespace study
