#include "foundation/objects/ObjetInterfacable.h"
#include "foundation/text/EntiteHtml.h"
#include "foundation/text/EntiteSgml.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/Essais.h"
#include "tests/support/ObjetsEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using plateforme::EnUtf8;

namespace {

// The entity text of a name, or "(absent)".
String EntiteDe(const TEntitesSgml& ATable, const String& ANom) {
    Ref<IEntiteSgml> e;
    if (!ATable.TryChercherEntiteParNom(ANom, e)) return u"(absent)";
    EXPECT_TRUE(e);
    return e->GetEntite();
}

// Code points below 10000 that the table names (HTML 4.01 has none above 9830).
int NombreEntitesNommees(const TEntitesSgml& ATable) {
    int n = 0;
    for (uint32_t code = 0; code < 10000; ++code)
        if (ATable.ChercherEntiteParCaractere(code)->GetEntite().rfind(u"&#", 0) != 0) ++n;
    return n;
}

// Adds to the SGML table, to reach the protected operation.
class TEntitesEssai : public TEntitesSgml {
public:
    using TEntitesSgml::AjouterEntite;
};

} // namespace

TEST(EntitesSgml, LesTroisTablesEtLeursNoms) {
    const auto sgml = essais::NouvelObjet<TEntitesSgml>();
    const auto xml = essais::NouvelObjet<TEntitesXml>();
    const auto html = essais::NouvelObjet<TEntitesHtml>();
    EXPECT_EQ(4, NombreEntitesNommees(*sgml));
    EXPECT_EQ(5, NombreEntitesNommees(*xml));
    EXPECT_EQ(252, NombreEntitesNommees(*html));

    for (const TEntitesSgml* t : {sgml.get(), static_cast<TEntitesSgml*>(xml.get()),
                                  static_cast<TEntitesSgml*>(html.get())}) {
        EXPECT_EQ(u"&quot;", t->ChercherEntiteParCaractere(34)->GetEntite());
        EXPECT_EQ(u"&amp;", t->ChercherEntiteParCaractere(38)->GetEntite());
        EXPECT_EQ(u"&lt;", t->ChercherEntiteParCaractere(60)->GetEntite());
        EXPECT_EQ(u"&gt;", t->ChercherEntiteParCaractere(62)->GetEntite());
    }
    EXPECT_EQ(u"&apos;", xml->ChercherEntiteParCaractere(39)->GetEntite());
    EXPECT_EQ(u"&#39;", html->ChercherEntiteParCaractere(39)->GetEntite());
    EXPECT_EQ(u"(absent)", EntiteDe(*html, u"apos"));

    // HTML 4.01 code points, where later tables differ; names are exact.
    struct Cas {
        const char16_t* Nom;
        uint32_t Code;
    };
    const Cas cas[] = {{u"nbsp", 160},   {u"yuml", 255},   {u"lang", 9001},    {u"rang", 9002},
                       {u"euro", 8364},  {u"Eacute", 201}, {u"eacute", 233},   {u"thetasym", 977},
                       {u"sigmaf", 962}, {u"image", 8465}, {u"alefsym", 8501}, {u"diams", 9830},
                       {u"OElig", 338},  {u"lArr", 8656},  {u"larr", 8592}};
    for (const Cas& c : cas) {
        const Ref<IEntiteSgml> e = html->ChercherEntiteParNom(c.Nom);
        EXPECT_EQ(c.Code, e->GetCode()) << EnUtf8(c.Nom);
        EXPECT_EQ(u"&" + String(c.Nom) + u";", e->GetEntite());
        EXPECT_EQ(u"&#" + UIntToStr(c.Code) + u";", e->GetEntiteNumerique());
        // Both dictionaries share the same object.
        EXPECT_EQ(e.Get(), html->ChercherEntiteParCaractere(c.Code).Get()) << EnUtf8(c.Nom);
    }
    for (uint32_t code = 160; code <= 255; ++code)
        EXPECT_NE(0u, html->ChercherEntiteParCaractere(code)->GetEntite().rfind(u"&#", 0)) << code;
    EXPECT_EQ(u"(absent)", EntiteDe(*html, u"EACUTE"));
    EXPECT_EQ(u"(absent)", EntiteDe(*html, u"Amp"));
}

TEST(EntitesSgml, NomsNumeriques) {
    const auto html = essais::NouvelObjet<TEntitesHtml>();
    const auto xml = essais::NouvelObjet<TEntitesXml>();
    for (const char16_t* nom : {u"#233", u"#xE9", u"#XE9", u"#$e9", u"#0xE9", u"#0XE9", u"#  233",
                                u"#000233", u"# x00e9", u"#0x00000000000000000000e9"}) {
        EXPECT_EQ(u"&eacute;", EntiteDe(*html, nom)) << EnUtf8(nom);
        EXPECT_EQ(u"&#233;", EntiteDe(*xml, nom)) << EnUtf8(nom);
        EXPECT_EQ(u"é", xml->ChercherEntiteParNom(nom)->GetCaractere());
    }
    // Every number below 2^32 is found, nothing else.
    EXPECT_EQ(u"&#4294967295;", EntiteDe(*xml, u"#4294967295"));
    EXPECT_EQ(u"&#4294967295;", EntiteDe(*xml, u"#xFFFFFFFF"));
    for (const char16_t* nom :
         {u"#4294967296", u"#x100000000", u"#99999999999999999999999", u"#", u"#x", u"#0x", u"#12a",
          u"#-1", u"#+1", u"# ", u"#233 ", u"#xG", u"#１２", u"", u"eacute"}) {
        Ref<IEntiteSgml> e;
        EXPECT_FALSE(xml->TryChercherEntiteParNom(nom, e)) << EnUtf8(nom);
        EXPECT_FALSE(e);
    }
    // No sign, no blank between the prefix and the digits, one prefix.
    for (const char16_t* nom : {u"#$", u"#X", u"#0X", u"#x-1", u"#0x 1", u"#x 1", u"#\t1", u"#-x1",
                                u"#$$1", u"#00x1", u"#0x1FFFFFFFF"}) {
        Ref<IEntiteSgml> e;
        EXPECT_FALSE(xml->TryChercherEntiteParNom(nom, e)) << EnUtf8(nom);
    }
}

TEST(EntitesSgml, EntitesSansNom) {
    const auto xml = essais::NouvelObjet<TEntitesXml>();
    const Ref<IEntiteSgml> rire = xml->ChercherEntiteParCaractere(128512);
    EXPECT_EQ(128512u, rire->GetCode());
    EXPECT_EQ(u"\U0001F600", rire->GetCaractere());
    EXPECT_EQ(2u, rire->GetCaractere().size());
    EXPECT_EQ(u"&#128512;", rire->GetEntite());
    EXPECT_EQ(u"&#128512;", rire->GetEntiteNumerique());
    // Not stored: the table still has no name for it, and a second request is a new object.
    EXPECT_NE(rire.Get(), xml->ChercherEntiteParCaractere(128512).Get());
    EXPECT_EQ(5, NombreEntitesNommees(*xml));

    // The edges of UTF-16: the last code point, a lone surrogate, beyond Unicode.
    EXPECT_EQ(u"\U0010FFFF", xml->ChercherEntiteParCaractere(0x10FFFF)->GetCaractere());
    EXPECT_EQ(u"\U00010000", xml->ChercherEntiteParCaractere(0x10000)->GetCaractere());
    EXPECT_EQ(String(1, Char(0xD800)), xml->ChercherEntiteParCaractere(0xD800)->GetCaractere());
    EXPECT_EQ(u"\uFFFD", xml->ChercherEntiteParCaractere(0x110000)->GetCaractere());
    EXPECT_EQ(u"\uFFFD", xml->ChercherEntiteParCaractere(0xFFFFFFFF)->GetCaractere());
    EXPECT_EQ(u"&#1114112;", xml->ChercherEntiteParCaractere(0x110000)->GetEntite());
    EXPECT_EQ(String(1, Char(0)), xml->ChercherEntiteParCaractere(0)->GetCaractere());
}

TEST(EntitesSgml, NomInconnu) {
    const auto html = essais::NouvelObjet<TEntitesHtml>();
    try {
        html->ChercherEntiteParNom(u"eacutee");
        FAIL() << "rien levé";
    } catch (const EEntiteSgml& e) {
        EXPECT_EQ(u"L'entité 'eacutee' est inconnue", e.Message);
    }
    EXPECT_THROW(html->ChercherEntiteParNom(u"#x110000000"), EEntiteSgml);
    EXPECT_EQ(9830u, html->ChercherEntiteParNom(u"diams")->GetCode());
}

TEST(EntitesSgml, DoublonsRefusesSansToucherLaTable) {
    auto table = essais::NouvelObjet<TEntitesEssai>();
    table->AjouterEntite(233, u"eacute");
    for (const auto& [code, nom] :
         {std::pair<uint32_t, String>{38, u"esperluette"},
          std::pair<uint32_t, String>{1000, u"amp"}, std::pair<uint32_t, String>{233, u"eacute"}}) {
        try {
            table->AjouterEntite(code, nom);
            ADD_FAILURE() << "rien levé pour " << EnUtf8(nom);
        } catch (const EListError& e) {
            EXPECT_EQ(u"Doublons non autorisés", e.Message);
        }
    }
    EXPECT_EQ(u"(absent)", EntiteDe(*table, u"esperluette"));
    EXPECT_EQ(u"&#1000;", table->ChercherEntiteParCaractere(1000)->GetEntite());
    EXPECT_EQ(u"&amp;", table->ChercherEntiteParCaractere(38)->GetEntite());
    EXPECT_EQ(u"&eacute;", table->ChercherEntiteParCaractere(233)->GetEntite());
}

TEST(EntitesSgml, TableHtmlParDefautFinaliseePrecocement) {
    if (essais::DansUnProcessusAPart()) return; // runs the process's early finalisation
    TEntitesHtml* table = TEntitesHtmlParDefaut::GetEntitesHtml();
    ASSERT_NE(nullptr, table);
    EXPECT_EQ(table, TEntitesHtmlParDefaut::GetEntitesHtml());
    EXPECT_EQ(u"&eacute;", table->ChercherEntiteParCaractere(233)->GetEntite());
    // An entity taken from the table outlives it: it is counted.
    const Ref<IEntiteSgml> euro = table->ChercherEntiteParNom(u"euro");
    // The finaliser frees the table (the leak checker would see it otherwise); a later call
    // builds a new one.
    TClasseFinalisable::FinaliserTout(cfFinalisationPrecoce);
    EXPECT_EQ(u"€", euro->GetCaractere());
    TEntitesHtml* nouvelle = TEntitesHtmlParDefaut::GetEntitesHtml();
    ASSERT_NE(nullptr, nouvelle);
    EXPECT_EQ(8364u, nouvelle->ChercherEntiteParNom(u"euro")->GetCode());
    TClasseFinalisable::FinaliserTout(cfFinalisationPrecoce);
}
