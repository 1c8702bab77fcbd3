#include "platform/vcl/TexteGdi.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

TPoliceGdi Police(const char16_t* ANom, int32_t AHauteur) {
    TPoliceGdi police;
    police.Nom = ANom;
    police.Hauteur = AHauteur;
    return police;
}

// A few lines in one font and its sizes, each with glyphs not met before in this process, so
// that every drawing makes the font's engine load glyphs and grow its glyph sets.
QImage Dessiner(const TPoliceGdi& APolice, int32_t ATour) {
    QImage image(240, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter peintre(&image);
    peintre.setPen(Qt::black);
    std::u16string texte =
        u"Fil " + std::u16string(1, static_cast<char16_t>(u'A' + ATour % 26)) + u" éàçœ ÆØ ";
    texte += static_cast<char16_t>(0x100 + ATour % 0x80);
    texte += static_cast<char16_t>(0x400 + ATour % 0x60);
    TexteGdi::DessinerTexteQt(peintre, APolice, 2, 2, texte);
    TexteGdi::DessinerTexteQt(peintre, APolice, 2, 20, u"0123456789 abcdefghij");
    return image;
}

} // namespace

// A font first measured and drawn by the main thread, then drawn by several threads at once
// while the main thread goes on drawing it, glyphs loaded as they come: the same pixels as
// drawn alone afterwards (Qt's raw fonts are the thread's that made them: a thread drawing
// through another's engine races with it).
TEST(TexteGdiFils, UnePoliceDessineeDansPlusieursFilsALaFois) {
    plateforme::CreerApplicationQt();
    const TPoliceGdi polices[] = {Police(u"Arial", -13), Police(u"Times New Roman", -15),
                                  Police(u"Courier New", -11)};
    for (const TPoliceGdi& police : polices)
        Dessiner(police, 0);
    constexpr int32_t kTours = 120;
    constexpr int32_t kFils = 4;
    std::vector<std::vector<QImage>> dessins(kFils + 1);
    std::atomic<bool> partis{false};
    const auto dessinerTout = [&](int32_t AFil) {
        while (!partis.load())
            std::this_thread::yield();
        for (int32_t t = 0; t < kTours; ++t)
            dessins[AFil].push_back(Dessiner(polices[static_cast<size_t>(AFil + t) % 3], t));
    };
    std::vector<std::thread> fils;
    for (int32_t f = 1; f <= kFils; ++f)
        fils.emplace_back(dessinerTout, f);
    partis = true;
    dessinerTout(0);
    for (std::thread& f : fils)
        f.join();
    for (int32_t f = 0; f <= kFils; ++f)
        for (int32_t t = 0; t < kTours; ++t)
            ASSERT_EQ(dessins[f][t], Dessiner(polices[static_cast<size_t>(f + t) % 3], t))
                << "fil " << f << ", tour " << t;
}

// A font first met by a thread that has ended since (a gauge stopped): its font library went
// with it, and another thread still measures and draws in that font, with the same pixels as
// a thread that meets it first.
TEST(TexteGdiFils, UnePoliceVueDAbordParUnFilFini) {
    plateforme::CreerApplicationQt();
    const TPoliceGdi police = Police(u"Arial", -37);
    QImage avant;
    std::thread([&] { avant = Dessiner(police, 7); }).join();
    QImage ensuite;
    std::thread([&] { ensuite = Dessiner(police, 7); }).join();
    EXPECT_EQ(Dessiner(police, 7), avant);
    EXPECT_EQ(ensuite, avant);
}
