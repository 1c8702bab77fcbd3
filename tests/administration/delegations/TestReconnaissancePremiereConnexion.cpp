/*
 * Checks how a first-connection recognition behaves when built, read, written and compared. The
 * helpers pair up: EnXml writes an object as the text that LueDe can read back, and EnFlux writes
 * the bytes that LueDuFlux reads, so a round trip is one of each. Expected values are spelled out
 * in full, in KXmlDefauts for the XML and in a hand-built byte string for the stream, which pins
 * element names, field order and number widths. The last test covers equality and the reversed map
 * from category to profiles.
 */
#include "administration/delegations/ReconnaissancePremiereConnexion.h"

#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Flux.h"
#include "serialization/formatters/BinaryFormatter.h"
#include "serialization/xml/XMLUtils.h"

#include <gtest/gtest.h>

namespace {

Ref<TReconnaissancePremiereConnexion> Nouvelle() {
    return Ref<TReconnaissancePremiereConnexion>(Creer<TReconnaissancePremiereConnexion>());
}

// The recognition read from the children of a <R> element.
Ref<TReconnaissancePremiereConnexion> LueDe(const String& AEnfants) {
    const Ref<IDocumentXml> document = TXMLUtils::NouveauDocument();
    // The children are pasted in without escaping, so AEnfants must be well-formed markup. An
    // empty string gives an R element with nothing in it, which is how the case without any
    // element is read.
    document->ChargerXml(u"<R>" + AEnfants + u"</R>");
    auto r = Nouvelle();
    r->DeserialiserDepuisXml(document->RacineDocument());
    return r;
}

// The text returned includes the R element itself, so it cannot go to LueDe as it is: the caller
// first takes off the opening and closing tags.
String EnXml(TReconnaissancePremiereConnexion& AObjet) {
    const Ref<IDocumentXml> document = TXMLUtils::NouveauDocumentAvecRacine(u"R");
    AObjet.SerialiserDansXml(document->RacineDocument());
    return document->RacineDocument()->Xml();
}

TBytes EnFlux(TReconnaissancePremiereConnexion& AObjet) {
    TBytesStream* flux = Creer<TBytesStream>(TBytes{});
    TBinaryFormatter* formateur = Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true);
    AObjet.Serialiser(formateur, TFSTout::Classe());
    // The bytes are taken before the formatter is freed, because the stream was handed to it and
    // is not released separately here.
    const TBytes octets = flux->Bytes();
    formateur->Free();
    return octets;
}

Ref<TReconnaissancePremiereConnexion> LueDuFlux(const TBytes& AOctets) {
    TBytesStream* flux = Creer<TBytesStream>(AOctets);
    TBinaryFormatter* formateur = Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true);
    // Freed even when the reading raises.
    struct TLiberation {
        TBinaryFormatter* Formateur;
        ~TLiberation() { Formateur->Free(); }
    } liberation{formateur};
    auto r = Nouvelle();
    // Reading fills an object that already holds the construction defaults, so a value in the
    // result that differs from them came from the bytes.
    r->Deserialiser(formateur, TFSTout::Classe());
    return r;
}

// Compared character for character: there is no white space between elements, a filter without
// values is still written as an empty element, and each value has its own Valeur element. The mode
// and the integrator appear as names, not numbers; integrator 0 is written Aucun.
const String KXmlDefauts =
    u"<R><ModePremiereConnexion>RefuserAcces</ModePremiereConnexion>"
    u"<NomAttributLogin>login</NomAttributLogin>"
    u"<NomAttributCategories>categories</NomAttributCategories>"
    u"<NomAttributNom>nom</NomAttributNom><NomAttributPrenom>prenom</NomAttributPrenom>"
    u"<NomAttributDateNaissance>dateNaissance</NomAttributDateNaissance>"
    u"<NomAttributCodePostal>codePostal</NomAttributCodePostal>"
    u"<NomAttributIdProduit>idVellary</NomAttributIdProduit>"
    u"<FiltresInconnu/>"
    u"<FiltresProfesseurs><Valeur>National_3</Valeur></FiltresProfesseurs>"
    u"<FiltresEleves><Valeur>National_1</Valeur></FiltresEleves>"
    u"<FiltresParents><Valeur>National_2</Valeur></FiltresParents>"
    u"<FiltresMaitresDeStage/>"
    u"<FiltresInspecteurs><Valeur>National_7</Valeur></FiltresInspecteurs>"
    u"<FiltresPersonnelsAdministratifs><Valeur>National_4</Valeur><Valeur>National_5</Valeur>"
    u"<Valeur>National_6</Valeur></FiltresPersonnelsAdministratifs>"
    u"<FiltresPersonnelsTechinques/>"
    u"<IdentifiantIntegrateur>Aucun</IdentifiantIntegrateur></R>";

} // namespace

TEST(ReconnaissancePremiereConnexion, DefautsEtLeurForme) {
    auto r = Nouvelle();
    EXPECT_EQ(r->GetModePremiereConnexion(), mpcRefuserAcces);
    EXPECT_EQ(r->GetIdentifiantIntegrateur(), 0);
    EXPECT_EQ(r->GetNomsAttributs(),
              (TypeNomsAttributs{u"login", u"categories", u"nom", u"prenom", u"dateNaissance",
                                 u"codePostal", u"idVellary"}));
    // The whole default object, elements in order and the misspelt last filter kept.
    EXPECT_EQ(EnXml(*r), KXmlDefauts);

    // An empty name takes its default back; the others are kept as given.
    TypeNomsAttributs noms = r->GetNomsAttributs();
    noms[auIdProduit] = u"";
    noms[auNom] = u"sn";
    r->SetNomsAttributs(noms);
    EXPECT_EQ(r->GetNomsAttributs()[auIdProduit], u"idVellary");
    EXPECT_EQ(r->GetNomsAttributs()[auNom], u"sn");

    // Filters go in unchanged: neither sorted nor made unique.
    TypeFiltresCategories filtres;
    // Out of order and with a duplicate on purpose: sorting would give a, z, z and removing
    // duplicates would give z, a, and either would fail the comparison below.
    filtres[puEleves].Valeurs = {u"z", u"a", u"z"};
    r->SetFiltresCategories(filtres);
    EXPECT_EQ(r->GetFiltresCategories()[puEleves].Valeurs, (std::vector<String>{u"z", u"a", u"z"}));
}

TEST(ReconnaissancePremiereConnexion, LectureXmlCasseExacteEtDefautsDeLecture) {
    // Each row gives the child elements and what must come out of them; Nom is printed when a
    // check fails. Text that does not match exactly counts as absent: "doubleauth" and
    // "RefuserAcces " with its trailing blank both give mpcChercherParIdentite, and the integrator
    // text "2" gives 0, not 2.
    const struct {
        const char* Nom;
        String Enfants;
        TypeModePremiereConnexion Mode;
        uint8_t Integrateur;
        String NomAttributNom;
    } cas[] = {
        // Without a mode, the first one, not the construction default.
        {"rien", u"", mpcChercherParIdentite, 0, u"nom"},
        {"exacts",
         u"<ModePremiereConnexion>DoubleAuth</ModePremiereConnexion>"
         u"<IdentifiantIntegrateur>Kosmos</IdentifiantIntegrateur><NomAttributNom>sn</"
         u"NomAttributNom>",
         mpcDoubleAuth, 1, u"sn"},
        {"autre casse",
         u"<ModePremiereConnexion>doubleauth</ModePremiereConnexion>"
         u"<IdentifiantIntegrateur>kosmos</IdentifiantIntegrateur><NomAttributNom/>",
         mpcChercherParIdentite, 0, u"nom"},
        {"inconnus",
         u"<ModePremiereConnexion>RefuserAcces </ModePremiereConnexion>"
         u"<IdentifiantIntegrateur>2</IdentifiantIntegrateur>",
         mpcChercherParIdentite, 0, u"nom"},
        {"dernier mode", u"<ModePremiereConnexion>RefuserAcces</ModePremiereConnexion>",
         mpcRefuserAcces, 0, u"nom"},
    };
    for (const auto& c : cas) {
        auto r = LueDe(c.Enfants);
        EXPECT_EQ(r->GetModePremiereConnexion(), c.Mode) << c.Nom;
        EXPECT_EQ(r->GetIdentifiantIntegrateur(), c.Integrateur) << c.Nom;
        EXPECT_EQ(r->GetNomsAttributs()[auNom], c.NomAttributNom) << c.Nom;
        // No row has an element for the login name, so its default must hold whatever else the row
        // contains.
        EXPECT_EQ(r->GetNomsAttributs()[auLogin], u"login") << c.Nom;
    }

    // Filter values as they are, in document order, duplicates and blanks kept; an absent
    // filter is empty, not its default.
    auto r = LueDe(u"<FiltresEleves><Valeur> b</Valeur><Valeur>a</Valeur><Valeur> b</Valeur>"
                   u"</FiltresEleves><FiltresPersonnelsTechinques><Valeur>T</Valeur>"
                   u"</FiltresPersonnelsTechinques>");
    const TypeFiltresCategories f = r->GetFiltresCategories();
    EXPECT_EQ(f[puEleves].Valeurs, (std::vector<String>{u" b", u"a", u" b"}));
    EXPECT_EQ(f[puPersonnelsTechniques].Valeurs, (std::vector<String>{u"T"}));
    EXPECT_TRUE(f[puProfesseurs].Valeurs.empty());
}

TEST(ReconnaissancePremiereConnexion, AllersRetoursXmlEtFlux) {
    // The changes are chosen against the defaults: the unknown profile, empty by default, receives
    // a duplicate, and the pupils' filter, which has a default value, is emptied. A reader that
    // removed duplicates or put defaults back would be caught.
    auto r = Nouvelle();
    r->SetModePremiereConnexion(mpcChercherParIdProduit);
    r->SetIdentifiantIntegrateur(1);
    TypeNomsAttributs noms = r->GetNomsAttributs();
    noms[auCategories] = u"Catégories";
    r->SetNomsAttributs(noms);
    TypeFiltresCategories filtres = r->GetFiltresCategories();
    filtres[puInconnu].Valeurs = {u"x", u"x"};
    filtres[puEleves].Valeurs.clear();
    r->SetFiltresCategories(filtres);

    // LueDe adds its own R element, so the outer tags are cut off: 3 characters at the front and 4
    // at the end, hence the size minus 7.
    auto parXml = LueDe(EnXml(*r).substr(3, EnXml(*r).size() - 7));
    auto parFlux = LueDuFlux(EnFlux(*r));
    for (auto* relu : {parXml.Get(), parFlux.Get()}) {
        EXPECT_EQ(relu->GetModePremiereConnexion(), mpcChercherParIdProduit);
        EXPECT_EQ(relu->GetIdentifiantIntegrateur(), 1);
        EXPECT_EQ(relu->GetNomsAttributs(), r->GetNomsAttributs());
        EXPECT_EQ(relu->GetFiltresCategories()[puInconnu].Valeurs,
                  (std::vector<String>{u"x", u"x"}));
        EXPECT_TRUE(relu->GetFiltresCategories()[puEleves].Valeurs.empty());
        EXPECT_TRUE(relu->EstEgal(r.Get()));
    }
    // The wire, byte by byte: the mode, the seven names, each profile's count then values,
    // the integrator as its text (lengths and counts 32-bit little-endian, texts UTF-8).
    std::string attendu;
    // Writes the low byte first: 11 becomes 0B 00 00 00.
    const auto entier = [&](uint32_t AValeur) {
        for (int i = 0; i < 4; ++i)
            attendu += static_cast<char>((AValeur >> (8 * i)) & 0xff);
    };
    // The length counts UTF-8 bytes, not characters: "Catégories" has 10 letters but is preceded
    // by 11, as its accented letter takes two bytes.
    const auto texte = [&](const std::string& ATexte) {
        entier(static_cast<uint32_t>(ATexte.size()));
        attendu += ATexte;
    };
    // The mode goes as a number on the wire, here 1 for mpcChercherParIdProduit, although the XML
    // carries its name.
    entier(1);
    for (const char* nom :
         {"login", "Catégories", "nom", "prenom", "dateNaissance", "codePostal", "idVellary"})
        texte(nom);
    // One list for each of the eight profiles, in the order of the XML filters. An empty profile
    // still writes its count of 0; without it the reader would take the next profile's count in
    // its place. The third list is the pupils' filter emptied above.
    const std::vector<std::vector<std::string>> valeurs = {
        {"x", "x"},
        {"National_3"},
        {},
        {"National_2"},
        {},
        {"National_7"},
        {"National_4", "National_5", "National_6"},
        {}};
    for (const auto& v : valeurs) {
        entier(static_cast<uint32_t>(v.size()));
        for (const std::string& t : v)
            texte(t);
    }
    texte("Kosmos");
    const TBytes octets = EnFlux(*r);
    EXPECT_EQ(std::string(octets.begin(), octets.end()), attendu);

    // A stream cut short raises.
    TBytes court = octets;
    // The stream ends with the integrator's six-byte text, so taking off three bytes leaves a
    // length of 6 with half of its characters behind it.
    court.resize(court.size() - 3);
    EXPECT_ANY_THROW(LueDuFlux(court));
}

TEST(ReconnaissancePremiereConnexion, EgaliteEtProfilsDesCategories) {
    // Filters compare without regard to order but with regard to case. In the second row the
    // counts match and both of Siens are found in Miens, so a one-way search from that side would
    // wrongly answer equal; b must also be looked for in Siens.
    const struct {
        const char* Nom;
        std::vector<String> Miens, Siens;
        bool Egal;
    } cas[] = {
        {"ordre inverse", {u"a", u"b"}, {u"b", u"a"}, true},
        {"une répétée", {u"a", u"b"}, {u"a", u"a"}, false},
        {"une de plus", {u"a"}, {u"a", u"b"}, false},
        {"casse", {u"a"}, {u"A"}, false},
    };
    for (const auto& c : cas) {
        auto a = Nouvelle();
        auto b = Nouvelle();
        TypeFiltresCategories fa = a->GetFiltresCategories(), fb = b->GetFiltresCategories();
        fa[puEleves].Valeurs = c.Miens;
        fb[puEleves].Valeurs = c.Siens;
        a->SetFiltresCategories(fa);
        b->SetFiltresCategories(fb);
        EXPECT_EQ(a->EstEgal(b.Get()), c.Egal) << c.Nom;
    }
    // Every other field counts too.
    auto a = Nouvelle();
    auto b = Nouvelle();
    EXPECT_TRUE(a->EstEgal(b.Get()));
    b->SetIdentifiantIntegrateur(1);
    EXPECT_FALSE(a->EstEgal(b.Get()));
    // b is built anew before each change, so a single field differs from a and the inequality can
    // be put down to that field.
    b = Nouvelle();
    b->SetModePremiereConnexion(mpcDoubleAuth);
    EXPECT_FALSE(a->EstEgal(b.Get()));
    b = Nouvelle();
    TypeNomsAttributs noms = b->GetNomsAttributs();
    noms[auLogin] = u"Login";
    b->SetNomsAttributs(noms);
    EXPECT_FALSE(a->EstEgal(b.Get()));

    // A value under two profiles maps to both; keys are case-sensitive.
    TypeFiltresCategories f = a->GetFiltresCategories();
    f[puParents].Valeurs.push_back(u"National_3");
    f[puInconnu].Valeurs = {u"national_3"};
    a->SetFiltresCategories(f);
    const std::unique_ptr<TypeCategoriesVersProfils> profils = a->CategoriesVersProfils();
    EXPECT_EQ(profils->at(u"National_3"), (TypeProfilsUtilisateur{puProfesseurs, puParents}));
    EXPECT_EQ(profils->at(u"national_3"), (TypeProfilsUtilisateur{puInconnu}));
    EXPECT_EQ(profils->at(u"National_4"), (TypeProfilsUtilisateur{puPersonnelsAdministratifs}));
    // The default filters hold seven distinct values, National_1 to National_7. The second
    // National_3 joins an existing key and national_3 adds a new one, which makes 8.
    EXPECT_EQ(profils->size(), 8u);
}
