#pragma once

#include <QString>

namespace contents {

// The table of contents' choice without a widget: the chapter chosen (the name as
// listed, or "All" for the whole bank) and the skin the windows wear. Every
// launcher, the statistics and the study window read it; the window's hidden
// fields txtK and txtSkin only show it.
class ContentsChoice
{
public:
    const QString &chapter() const { return m_chapter; }
    // The whole bank ("All" in any letter case).
    bool wholeBank() const;
    void choose(const QString &name) { m_chapter = name; }
    // This window's rename of source: a choice that named it (ignoring ASCII letter
    // case) names the chapter as renamed. True when the choice changed.
    bool renamed(const QString &source, const QString &name);

    const QString &skin() const { return m_skin; }
    void dress(const QString &skin) { m_skin = skin; }

private:
    QString m_chapter = QStringLiteral("All");
    QString m_skin;
};

} // namespace contents
