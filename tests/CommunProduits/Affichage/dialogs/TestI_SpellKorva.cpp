// The user dictionary of a language, and the message of a checker that failed to load.
#include "CommunProduits/Affichage/dialogs/I_SpellKorva.h"

#include "platform/rtl/ListeChaines.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Checks how a user dictionary is read, searched and rewritten, and what the message about a
// failed checker contains. The file tests write raw bytes, here UTF-16 with the mark FF FE and
// each low byte first, then set FilePath and call LoadDic. Loading keeps a leading language line
// apart from the words, so a caller must insert it again at index 0 before SaveDic if the file is
// to keep it. Saving uses the encoding that was read.
std::string Utf16(std::u16string_view ATexte) {
    std::string octets("\xFF\xFE");
    for (char16_t c : ATexte) {
        octets.push_back(static_cast<char>(c & 0xFF));
        octets.push_back(static_cast<char>(c >> 8));
    }
    return octets;
}

std::vector<String> Lignes(const TStringList& AListe) {
    std::vector<String> lignes;
    for (int i = 0; i < AListe.Count(); ++i)
        lignes.push_back(AListe[i]);
    return lignes;
}

} // namespace

TEST(FileDicObj, LectureDeLEnTeteEtDesMots) {
    struct Cas {
        const char* Nom;
        std::string Octets; // empty: no file
        std::vector<String> Mots;
        String EnTete;
    };
    // The header counts only on the first line and with its mark in capitals. It is matched as a
    // prefix, so "#LIDE" qualifies too. Without the FF FE mark the bytes are read as single-byte
    // text, where E9 is é.
    const Cas cas[] = {
        {"en-tete",
         Utf16(u"#LID 1036\r\ncaféine\r\nVellary\r\n"),
         {u"caféine", u"Vellary"},
         u"#LID 1036"},
        {"en-tete-au-milieu", Utf16(u"#LIDE\r\nVellary\r\n"), {u"Vellary"}, u"#LIDE"},
        {"en-tete-seconde-ligne",
         Utf16(u"caféine\r\n#LID 1036\r\n"),
         {u"caféine", u"#LID 1036"},
         u"ancien"},
        {"casse-de-la-marque", Utf16(u"#lid 1036\r\n"), {u"#lid 1036"}, u"ancien"},
        {"vide", std::string(), {}, u"ancien"},
        {"ansi", std::string("#LID 1036\r\ncaf\xE9ine\r\n"), {u"caféine"}, u"#LID 1036"},
        {"absent", "-", {u"en mémoire"}, u"ancien"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const std::string chemin = essais::SousDossierEssai(c.Nom) + "/default.dic";
        // "-" stands for no file at all; an empty string writes an empty file, which still counts
        // as present.
        if (c.Octets != "-") essais::EcrireFichier(chemin, c.Octets);
        TFileDicObj dic;
        dic.FilePath = plateforme::DeUtf8(chemin);
        // Both members are filled beforehand to show what loading touches. The old header survives
        // when the file has none, whereas the old line goes as soon as a file exists, even an
        // empty one.
        dic.DicFileHeaderLangID = u"ancien";
        dic.FileLines->Add(u"en mémoire");
        dic.LoadDic();
        EXPECT_EQ(c.Mots, Lignes(*dic.FileLines));
        EXPECT_EQ(c.EnTete, dic.DicFileHeaderLangID);
        EXPECT_EQ(c.Octets != "-", dic.DicIsPresent());
    }
}

TEST(FileDicObj, RecritOctetPourOctetDansLEncodageLu) {
    // Both encodings, with and without a header. The word œuvre tells Windows-1252, where œ is 9C,
    // from Latin-1, which has no such letter.
    const std::string fichiers[] = {
        Utf16(u"#LID 1036\r\ncaféine\r\nœuvre\r\n"),
        std::string("#LID 1036\r\ncaf\xE9ine\r\n\x9C"
                    "uvre\r\n"),
        std::string("caf\xE9ine\r\n"),
    };
    int n = 0;
    for (const std::string& octets : fichiers) {
        SCOPED_TRACE(n);
        const std::string chemin =
            essais::SousDossierEssai("dic" + std::to_string(n++)) + "/default.dic";
        essais::EcrireFichier(chemin, octets);
        TFileDicObj dic;
        dic.FilePath = plateforme::DeUtf8(chemin);
        dic.LoadDic();
        // The custom-dictionaries dialog puts the header back before saving.
        if (!dic.DicFileHeaderLangID.empty()) dic.FileLines->Insert(0, dic.DicFileHeaderLangID);
        // Opened before any save: a descriptor stays with the file it opened, even when another
        // one takes over its name.
        const int ancien = ::open(chemin.c_str(), O_RDONLY);
        dic.SaveDic();
        EXPECT_EQ(octets, essais::LireFichier(chemin));
        // A new file took the name: the one a reader holds is whole.
        dic.FileLines->Add(u"Vellary");
        dic.SaveDic();
        // The 16 spare bytes let a longer content show up, instead of being cut at the expected
        // length.
        std::string lu(octets.size() + 16, '\0');
        // A failed read returns -1, which would become a huge size; taken as 0, it gives an empty
        // string and a plain mismatch.
        lu.resize(static_cast<size_t>(std::max<ssize_t>(0, ::read(ancien, lu.data(), lu.size()))));
        ::close(ancien);
        EXPECT_EQ(octets, lu);
    }
}

TEST(FileDicObj, RecherchesSansEgardALaCasseEtLangueAffichable) {
    TFileDicObj dic;
    EXPECT_TRUE(dic.RepertoireDicoIdentifie);
    EXPECT_FALSE(dic.Modified || dic.Default || dic.DicIsPresent());
    dic.FileLines->Add(u"Vellary");
    EXPECT_EQ(0, dic.FileLines->IndexOf(u"VELLARY"));
    // A dictionary counts as a language only once it has a name to display.
    EXPECT_FALSE(dic.IsALang());
    dic.UIName = u"Français (France)";
    EXPECT_TRUE(dic.IsALang());
}

TEST(GenHTML, CorrecteurNonPrisEnCharge) {
    EXPECT_EQ(u"Le chargement du correcteur pour la langue « Français (France) » a échoué.<br />"
              u"Soit la langue a été installée sans son module de correcteur orthographique soit "
              u"des mises à jour sont en attente.<br />Rendez-vous dans les <a "
              u"href=\"ms-settings:regionlanguage-adddisplaylanguage\">Paramètres des langues</a> "
              u"du système pour régler le problème.",
              TGenHTML::SpellCheckerNotSupported(u"Français (France)",
                                                 u"ms-settings:regionlanguage-adddisplaylanguage"));
    // A name or address carrying markup stays text.
    const String html = TGenHTML::SpellCheckerNotSupported(u"<b>x</b> & \"y\"", u"a\"><img src=x>");
    EXPECT_NE(String::npos, html.find(u"« &lt;b&gt;x&lt;/b&gt; &amp; &quot;y&quot; »"));
    // The quote in the address is escaped as well, so it cannot end the href attribute early.
    EXPECT_NE(String::npos, html.find(u"href=\"a&quot;&gt;&lt;img src=x&gt;\""));
    EXPECT_EQ(String::npos, html.find(u"<b>"));
}
