/*
 * Checks small shared declarations: enumeration names and their ordinals, cleaned e-mail names,
 * postage labels, option attributes, rights sets, system colours and a relay control digest. Many
 * tests walk a local table of inputs and expected results, so a new case is usually a new row. Two
 * pieces of state reach beyond a single call: the system colour provider, which its test sets back
 * to null, and the machine key file, whose permissions decide whether it is used. The breakpoint
 * test runs its call in a child process, because the signal ends the process that receives it.
 */
#include "foundation/declarations/ControleRelaisOAuth.h"
#include "foundation/declarations/Glossaire_Maileva.h"
#include "foundation/declarations/I_DroitsApi.h"
#include "foundation/declarations/OptionsDynamiques.h"
#include "foundation/declarations/RoutinesPartagees.h"
#include "foundation/declarations/ServiceASPublicationDataServeurHttp.h"
#include "foundation/declarations/Type_AffranchissementMailevaKorvaTessaline.h"
#include "foundation/declarations/Type_DelegationAuthentification.h"
#include "foundation/declarations/Type_ErreurAuthentification.h"
#include "foundation/declarations/Type_HttpVariable.h"
#include "foundation/declarations/Type_NomEtAdresseEMail.h"
#include "foundation/declarations/Type_OptionsEmail.h"
#include "foundation/declarations/Type_PaysDistribution.h"
#include "foundation/declarations/Type_ProduitKorvaTessaline.h"
#include "foundation/declarations/TypesTransfertKorva.h"
#include "tests/support/SecretMachineEssai.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

namespace {

// One field is enough to carry an attribute on the record and another on a field; the attribute
// test reads both back through TypeInfo.
struct TypeOptionsEssai {
    bool Actif;
};

} // namespace

// DeclNomOptions goes on the record itself and DeclOption on its field Actif, so the two levels
// can be looked up separately.
KT_INFOS_RECORD(TypeOptionsEssai, KT_ATTRIBUTS(KT_ATTRIBUT(DeclNomOptions, u"Options essai")),
                KT_CHAMP(Actif, KT_ATTRIBUT(DeclOption, u"Active l'essai")))

TEST(PaysDistribution, CodesEtDrapeaux) {
    // The two letters in an image name do not follow from the enumerator's name: PAYSBAS gives NL
    // and ANGLETERRE gives GB. The mapping has to be kept by hand.
    const struct {
        TypePaysDistribution Pays;
        const Char* Drapeau;
    } cas[] = {{FRANCE, u"flagFR"},     {ITALIE, u"flagIT"},  {BELGIQUE, u"flagBE"},
               {SUISSE, u"flagCH"},     {PAYSBAS, u"flagNL"}, {ALLEMAGNE, u"flagDE"},
               {ANGLETERRE, u"flagGB"}, {MAROC, u"flagMA"},   {CANADA, u"flagCA"},
               {USA, u"flagUS"}};
    for (const auto& c : cas) {
        EXPECT_EQ(c.Drapeau, Type_PaysDistribution::NomImageDrapeau(c.Pays)) << int(c.Pays);
        // The comparison with FRANCE computes the expected answer, so the table needs no column
        // for it: false for that one row, true for the others.
        EXPECT_EQ(c.Pays != FRANCE, Type_PaysDistribution::EstHorsFrance(c.Pays));
    }
    // A byte from a peer outside the enumeration never reads past the table.
    EXPECT_EQ(u"flag",
              Type_PaysDistribution::NomImageDrapeau(static_cast<TypePaysDistribution>(10)));
    // Holds USA at ordinal 9. A country inserted before it would shift the ordinals and fail here.
    EXPECT_EQ(u"USA", plateforme::GetEnumName(TypeInfo<TypePaysDistribution>(), 9));
}

TEST(DelegationAuthentification, NomsEtTailles) {
    // The index in this array is the ordinal of the enumerator, so the order of the names matters.
    // Ordinal 0 has an empty name.
    const Char* noms[] = {u"",           u"CAS",   u"Ws-Federation",
                          u"EduConnect", u"SAML2", u"OpenID Connect"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(noms[i], Type_DelegationAuthentification::NomDelegation(
                               static_cast<TypeDelegationAuthentification>(i)));
    // 6 is the first ordinal after the six names. It gives an empty name, the same answer as
    // ordinal 0.
    EXPECT_EQ(u"", Type_DelegationAuthentification::NomDelegation(
                       static_cast<TypeDelegationAuthentification>(6)));
    // The widths the binary form carries: one byte of login modes, 32 bytes of spaces.
    EXPECT_EQ(1u, sizeof(TypeModesDeLogin));
    // 32 bytes are 256 bits, one for each ordinal from 0 to 255.
    EXPECT_EQ(32u, sizeof(TypeOrdinauxEspaces));
    // The two ends of the range show the bit order. 0 is the lowest bit of byte 0, hence 0x01; 255
    // is 31 * 8 + 7, the highest bit of byte 31, hence 0x80.
    TypeOrdinauxEspaces espaces{0, 255};
    EXPECT_EQ(0x01, espaces.Octets()[0]);
    EXPECT_EQ(0x80, espaces.Octets()[31]);
}

TEST(NomEtAdresseEMail, NettoyageEtConversion) {
    // Angle brackets and double quotes in a name become underscores, since they delimit the parts
    // of the final text; the address is kept as given, brackets included. With no name the text is
    // the bare address, without quotes or brackets, and two empty strings give an empty text.
    const struct {
        const Char* Nom;
        const Char* Adresse;
        const Char* NomNettoye;
        const Char* Texte;
    } cas[] = {
        {u"Jean Dupré", u"jean@example.org", u"Jean Dupré", u"\"Jean Dupré\" <jean@example.org>"},
        {u"<Dupont> \"Jo\"", u"a<b>@x.fr", u"_Dupont_ _Jo_", u"\"_Dupont_ _Jo_\" <a<b>@x.fr>"},
        {u"", u"seul@example.org", u"", u"seul@example.org"},
        {u"", u"", u"", u""},
    };
    for (const auto& c : cas) {
        const TypeNomEtAdresseEMail d = TypeNomEtAdresseEMail::Create(c.Nom, c.Adresse);
        EXPECT_EQ(c.NomNettoye, d.Nom);
        EXPECT_EQ(c.Adresse, d.Adresse);
        EXPECT_EQ(c.Texte, static_cast<String>(d));
    }

    TypeDestinatairesEMail destinataires;
    destinataires[gdeEnCopieCachee] = {TypeNomEtAdresseEMail::Create(u"", u"c@x.fr")};
    destinataires[gdeDirect] = {TypeNomEtAdresseEMail::Create(u"A", u"a@x.fr"),
                                TypeNomEtAdresseEMail::Create(u"", u"b@x.fr")};
    destinataires[gdeEnCopie] = {TypeNomEtAdresseEMail::Create(u"Copie", u"k@x.fr")};
    EXPECT_EQ((std::vector<String>{u"\"A\" <a@x.fr>", u"b@x.fr", u"\"Copie\" <k@x.fr>", u"c@x.fr"}),
              Type_NomEtAdresseEMail::DestinatairesEnChaines(destinataires));
}

TEST(Affranchissement, CodesEtLibelles) {
    using namespace Type_AffranchissementMailevaKorvaTessaline;
    // Both the literal text and the resource are given for each kind, since AMKT_LETTRE_VERTE and
    // AMKT_STD_LETTRE_PRIORITAIRE show the same text from different resources.
    const struct {
        TypeAffranchissementMailevaKorvaTessaline Genre;
        const TChaineRessource& Ressource;
        const Char* Texte;
    } cas[] = {
        {AMKT_LETTRE_GRAND_COMPTE, RS_EnvoiRapideDetail, u"Envoi Courant J+3"},
        {AMKT_ECOPLI_GRAND_COMPTE, RS_EnvoiEcoDetail, u"Envoi Economique J+4"},
        {AMKT_LETTRE_VERTE, RS_LettreVerteDetail, u"Lettre Verte J+3"},
        {AMKT_ECOPLI_ECONOMIQUE, RS_SLOWDetail, u"Ecopli Economique J+4"},
        {AMKT_STD_LETTRE_PRIORITAIRE, RS_StandardDetail, u"Lettre Verte J+3"},
    };
    for (const auto& c : cas) {
        // The postage code is the enumerator's own numeric value, so renumbering the enumeration
        // changes the codes.
        EXPECT_EQ(static_cast<int32_t>(c.Genre), CodeAffranchissement(c.Genre));
        EXPECT_EQ(c.Texte, LibelleAffranchissement(c.Genre));
        EXPECT_EQ(c.Ressource.Texte(), LibelleAffranchissement(c.Genre));
    }
    // Two resources for one text, so that a translation can tell them apart.
    EXPECT_NE(&RS_LettreVerteDetail, &RS_StandardDetail);
    EXPECT_TRUE(AffranchissementDisponible());
}

TEST(DeclarationsPartagees, PetitesRegles) {
    // The entered address takes precedence over the calculated one as soon as it is set. The
    // calculated one stays in its field and serves while nothing has been entered.
    TypeInfosPublicationDataServeurHttp infos;
    infos.UrlPubliqueCalculee = u"https://calculee/";
    EXPECT_EQ(u"https://calculee/", infos.GetUrlPublique());
    infos.UrlPubliqueSaisie = u"https://saisie/";
    EXPECT_EQ(u"https://saisie/", infos.GetUrlPublique());

    // What counts is selection against everything; the direction, towards origin or destination,
    // does not change the answer.
    EXPECT_TRUE(TypesTransfertKorva::RequeteSurSelection(SelecVersOrig));
    EXPECT_TRUE(TypesTransfertKorva::RequeteSurSelection(SelecVersDest));
    EXPECT_FALSE(TypesTransfertKorva::RequeteSurSelection(ToutVersOrig));
    EXPECT_FALSE(TypesTransfertKorva::RequeteSurSelection(ToutVersDest));

    // ICU status codes above zero are errors, zero is success and negative values are warnings.
    // The rule is therefore "greater than zero"; a test for non-zero would turn the warning -128
    // into a failure.
    EXPECT_TRUE(RoutinesPartagees::EchecIcu(1));
    EXPECT_FALSE(RoutinesPartagees::EchecIcu(0));
    EXPECT_FALSE(RoutinesPartagees::EchecIcu(-128)); // a warning

    EXPECT_EQ(u"", Type_ProduitKorvaTessaline::EnChaine(PKT_Aucun));
    // 18 is one past the highest product, 17, and gets an empty label. A product added at the end
    // moves both this value and the bound checked next.
    EXPECT_EQ(u"", Type_ProduitKorvaTessaline::Libelle(static_cast<TypeProduitKorvaTessaline>(18)));
    EXPECT_EQ(17, TypeInfo<TypeProduitKorvaTessaline>()->MaxValue);
}

// An enumerator no longer in use still occupies its ordinal. Removing the one at 12, for instance,
// would move TypeHttpHtmlSafe from 27 to 26 and change the meaning of stored or transmitted
// values.
TEST(DeclarationsPartagees, ValeursInutiliseesGardentLeurPlace) {
    // Where Ordinal is Nombre - 1, as in 27 of 28, 37 of 38 and 32 of 33, the row also holds the
    // last name of its enumeration.
    const struct {
        PTypeInfo Type;
        int64_t Ordinal;
        const Char* Nom;
        size_t Nombre;
    } cas[] = {
        {TypeInfo<TypeHttpVariable>(), 12, u"_TypeHttpLongNote_Inutilise", 28},
        {TypeInfo<TypeHttpVariable>(), 22, u"_TypeHttpJSON_Inutilise", 28},
        {TypeInfo<TypeHttpVariable>(), 27, u"TypeHttpHtmlSafe", 28},
        {TypeInfo<TypeErreurAuthentification>(), 37, u"eCAS_ErreurFormatDateNaissance", 38},
        {TypeInfo<TypeEmailDestinataire>(), 32, u"ED_ChargeContrat", 33},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(c.Nom, plateforme::GetEnumName(c.Type, c.Ordinal));
        EXPECT_EQ(c.Nombre, c.Type->NombreNoms) << plateforme::EnUtf8(c.Nom);
    }
}

TEST(DeclarationsPartagees, AttributsDesJeuxDOptions) {
    const PTypeInfo t = TypeInfo<TypeOptionsEssai>();
    // The set's name is found as an option attribute too: it derives from it.
    std::unique_ptr<TCustomAttribute> nom =
        plateforme::CreerAttribut(t->Attributs, DeclOption::ClassInfo());
    // Stops the test here when no attribute is found, since the lines below dereference the
    // pointer.
    ASSERT_NE(nullptr, nom);
    EXPECT_TRUE(nom->InheritsFrom(DeclNomOptions::ClassInfo()));
    EXPECT_EQ(u"Options essai", static_cast<DeclOption*>(nom.get())->Description());

    std::unique_ptr<TCustomAttribute> option =
        plateforme::CreerAttribut(t->ChampsRecord()[0].Attributs, DeclOption::ClassInfo());
    ASSERT_NE(nullptr, option);
    // The field's attribute is a plain option. This class check is what separates the name of a
    // set from the description of one option, as a search for DeclOption finds both.
    EXPECT_FALSE(option->InheritsFrom(DeclNomOptions::ClassInfo()));
    EXPECT_EQ(u"Active l'essai", static_cast<DeclOption*>(option.get())->Description());
}

TEST(DroitsApi, CopieALaCreationEtALaLecture) {
    TypeEnsemble<String> source = TypeEnsemble<String>::Create({u"lecture", u"ecriture"});
    Ref<IDroitsApi> droits = I_DroitsApi::CreerDroitsApi(source);
    // Added once the rights object exists. If it shared the caller's set instead of holding a
    // copy, this third right would appear in GetDroits.
    source.Ajouter(u"administration");

    TypeEnsemble<String> lus = droits->GetDroits();
    EXPECT_EQ(2, lus.Nombre());
    EXPECT_FALSE(lus.Contient(u"administration"));
    // Changes the set just read and nothing else: the next GetDroits still counts 2.
    lus.Ajouter(u"suppression");
    EXPECT_EQ(2, droits->GetDroits().Nombre());

    // A rights object like the others, found by its interface.
    Ref<IDroitsApi> trouve;
    EXPECT_TRUE(Supports(droits, trouve));
    // The interface pointer does not give access to the class information, so the test crosses
    // over to TObject with a dynamic cast and checks the result before using it.
    auto* objet = dynamic_cast<TObject*>(droits.Get());
    ASSERT_NE(nullptr, objet);
    EXPECT_TRUE(objet->InheritsFrom(TDroit::ClassInfo()));
}

TEST(DeclarationsPartagees, CouleursSysteme) {
    using RoutinesPartagees::CouleurEnRGB;
    // Values that are not negative are already RGB colours and come back unchanged.
    EXPECT_EQ(0, CouleurEnRGB(0));
    EXPECT_EQ(0x00123456, CouleurEnRGB(0x00123456));
    // The high bit makes the value negative as an int32_t, which marks a system colour; the low
    // byte, 0x0F, is its index.
    const int32_t faceBouton = static_cast<int32_t>(0xFF00000Fu); // system colour 15
    const int32_t faceBoutonParDefaut = CouleurEnRGB(faceBouton);
    // The default colour is not fixed here, just that the system colour was resolved into a value
    // that is not negative.
    EXPECT_GE(faceBoutonParDefaut, 0);

    // The provider moves the index into the third byte, so the result shows which index was
    // passed: 15 gives 0x0F0000. For 0x80001210 the index is 0x10, which gives 0x100000; the 0x12
    // next to it must not take part.
    RoutinesPartagees::DefinirFournisseurCouleurSysteme(
        [](uint8_t AIndice) -> int32_t { return 0x010000 * AIndice; });
    EXPECT_EQ(0x0F0000, CouleurEnRGB(faceBouton));
    EXPECT_EQ(0xFF0000, CouleurEnRGB(-1));                                // low byte 255
    EXPECT_EQ(0x100000, CouleurEnRGB(static_cast<int32_t>(0x80001210u))); // low byte only
    // The provider is shared by the process. Null brings back the default colours, for this
    // comparison and for the tests that run later.
    RoutinesPartagees::DefinirFournisseurCouleurSysteme(nullptr);
    EXPECT_EQ(faceBoutonParDefaut, CouleurEnRGB(faceBouton));
}

TEST(DeclarationsPartagees, EmpreinteControleRelais) {
    // The second row has characters outside ASCII in both texts, so a change in the way they are
    // encoded before the digest shows up there. The expected digests are 64 upper-case hexadecimal
    // digits, that is 32 bytes.
    const struct {
        const Char* Redirection;
        const Char* Rappel;
        const char* Empreinte;
    } cas[] = {
        {u"https://relais.example/retour", u"etat=42",
         "B8AA90B52D5BD42C41DD5853DBC000AC7E73D8E979334BE88AF346DA2B0E3855"},
        {u"https://é.example/", u"Ünïcode €",
         "D6789913B11124748D376A0B5596E411BA8920DDAEBED5F184713FC71ECF81C5"},
        {u"", u"", "D3202B3AC91C1F7694F2287F598458B0CD8D87D4169107E43FCD595A15C9F67C"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(plateforme::DeUtf8(c.Empreinte),
                  ControleRelaisOAuth::EmpreinteControleRelais(c.Redirection, c.Rappel));

    // The key is a setting of the machine, taken only from a file its owner alone reads.
    essais::TSecretMachineEssai secret("CleControleRelaisOAuth");
    // With 0644 the group and others can read the file, so its key is not taken and the digest is
    // the one of the table's last row.
    secret.Ecrire("autre-cle", 0644);
    EXPECT_EQ(u"D3202B3AC91C1F7694F2287F598458B0CD8D87D4169107E43FCD595A15C9F67C",
              ControleRelaisOAuth::EmpreinteControleRelais(u"", u""));
    // The content is not written again: the permissions alone change, and with them the digest.
    // The earlier refusal is not remembered either.
    secret.Droits(0600);
    EXPECT_EQ(u"C57EE3EB9A2128AA43DB3C3629CD52DD1B732D25E650C2E4DE61DC3AEA308557",
              ControleRelaisOAuth::EmpreinteControleRelais(u"", u""));
}

namespace {
// The default action of SIGTRAP writes a core file, and a size limit of 0 prevents that. The limit
// applies to the child process, as the function is called inside EXPECT_EXIT.
void ArreterSansCore() {
    const rlimit pasDeCore{0, 0};
    setrlimit(RLIMIT_CORE, &pasDeCore);
    RoutinesPartagees::PointArretDebogueur();
}
} // namespace

// GoogleTest runs suites whose name ends in DeathTest before the others, ahead of any threads
// these may start.
TEST(DeclarationsPartageesDeathTest, PointArretDebogueur) {
    // In this style the child runs the test program again from its start up to the EXPECT_EXIT,
    // instead of going on from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The empty pattern accepts any error output; the signal that ended the child decides.
    EXPECT_EXIT(ArreterSansCore(), ::testing::KilledBySignal(SIGTRAP), "");
}
