/*
 * Runs the same checks over a table of option sets: defaults, file format, file rights,
 * registration order, and the XML document exchanged with a server. A wrapper holds a tree of
 * properties addressed by dotted paths; CapturerOptions fills it from the bound record and
 * AppliquerProprietes writes it back, so a test must capture again to see what the record really
 * holds. Local wrappers are bound to the live global options, while the AS wrappers carry a record
 * of their own. Because the live options are shared by the tests, the fixture puts them back to
 * their defaults after each one.
 */
#include "platform/rtl/Chaines.h"
#include "platform/rtl/DomXml.h"
#include "platform/system/ParametresProcessus.h"
#include "serialization/options/DocumentOptionsDynamiques.h"
#include "serialization/options/OptionsWrapper.h"
#include "serialization/options/OptionsWrapperCommunProduits.h"
#include "serialization/options/OptionsWrapperCommunProduitsFichiersInternet.h"
#include "serialization/options/OptionsWrapperCommunProduitsServeurHttp.h"
#include "serialization/options/OptionsWrapperDarudEreradu.h"
#include "serialization/options/OptionsWrapperLibrairies.h"
#include "serialization/options/OptionsWrapperVarnis.h"
#include "serialization/options/SauvegardeurProprietes.h"
#include "serialization/options/TestOptionsParametrables.h"
#include "serialization/options/VarOptionsWrapperApplicationServeurHttp.h"
#include "serialization/options/VelOptionsWrapperApplication.h"
#include "serialization/options/VelOptionsWrapperApplicationImpression.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using TypeValeurProp = TProprietes::TypeValeurProp;
using TFabrique = std::function<std::unique_ptr<TOptionsWrapper>()>;

// Gives every wrapper class the same signature, so that its address fits in TFabrique and a test
// can create a set's wrapper without knowing its class.
template <class W>
std::unique_ptr<TOptionsWrapper> Fabriquer() {
    return std::make_unique<W>();
}

// One option set: its wrappers, the number of its options and its unit's initialisation.
struct TJeu {
    String Nom;
    // Compared with the registered classes to check the registration order; it is the class of the
    // local wrapper, not of the AS one.
    TClass ClasseLocale;
    TFabrique Local;
    TFabrique Distant; // empty for a set no server has
    // Written by hand and compared with what the wrapper reports, so adding or removing an option
    // means updating this number as well.
    int32_t NbOptions;
    // Puts the live options of the set back to their defaults; the fixture calls it for every set
    // after each test.
    void (*Initialiser)();
};

// For a set that exists on both sides: W is the local wrapper, WAS the server copy. Both must bind
// the same options, since a single count is checked against the two of them.
template <class W, class WAS>
TJeu Jeu(const Char* ANom, int32_t ANbOptions, void (*AInitialiser)()) {
    return {ANom, W::ClassInfo(), &Fabriquer<W>, &Fabriquer<WAS>, ANbOptions, AInitialiser};
}

// In the order the local wrappers are registered.
const std::vector<TJeu>& Jeux() {
    // Built on the first call and then shared. The positions matter too: the table of cases in the
    // editor test names its set by index, from 0 for Options Librairies to 8 for Options .NET, so
    // inserting a set in the middle shifts those indexes, and the wrappers[7] used at the end of
    // that test.
    static const std::vector<TJeu> jeux = [] {
        std::vector<TJeu> j;
        j.push_back(Jeu<TOptionsWrapperLibrairies, TOptionsWrapperLibrairiesAS>(
            u"Options Librairies", 50, &OptionsLibrairies::Initialiser));
        j.push_back(Jeu<TOptionsWrapperCommunProduitsServeurHttp,
                        TOptionsWrapperCommunProduitsServeurHttpAS>(
            u"Options CommunProduits .NET", 8, &OptionsCommunProduitsServeurHttp::Initialiser));
        // Filled in by hand because this set has no server copy. The empty TFabrique converts to
        // false, and a test must check it before calling it, as calling an empty std::function
        // throws.
        j.push_back({u"Options Darud Ereradu", TOptionsWrapperDarudEreradu::ClassInfo(),
                     &Fabriquer<TOptionsWrapperDarudEreradu>, TFabrique(), 2,
                     &OptionsDarudEreradu::Initialiser});
        j.push_back(Jeu<TOptionsWrapperCommunProduits, TOptionsWrapperCommunProduitsAS>(
            u"Options CommunProduits", 146, &OptionsCommunProduits::Initialiser));
        j.push_back(Jeu<TOptionsWrapperCommunProduitsFichiersInternet,
                        TOptionsWrapperCommunProduitsFichiersInternetAS>(
            u"Options CommunProduits Fichiers Internet", 23,
            &OptionsCommunProduitsFichiersInternet::Initialiser));
        j.push_back(Jeu<TOptionsWrapperVELLARY, TOptionsWrapperVELLARYAS>(
            u"Options VELLARY", 70, &VelOptionsApplication::Initialiser));
        j.push_back(Jeu<TOptionsWrapperImpressionVELLARY, TOptionsWrapperImpressionVELLARYAS>(
            u"Options VELLARY Impression", 6, &VelOptionsApplicationImpression::Initialiser));
        j.push_back(Jeu<TOptionsWrapperVarnis, TOptionsWrapperVarnisAS>(
            u"Options VARNIS", 119, &OptionsVarnis::Initialiser));
        j.push_back(Jeu<TOptionsWrapperServeurHttp, TOptionsWrapperServeurHttpAS>(
            u"Options .NET", 7, &VarOptionsApplicationServeurHttp::Initialiser));
        return j;
    }();
    return jeux;
}

// The file as SauverDocument writes it, from a text indented by four spaces per level: a
// byte-order mark, one TAB per level, CR LF between lines.
std::string FichierAttendu(std::string_view ATexte) {
    std::string resultat = "\xEF\xBB\xBF";
    // A raw literal that opens on its own line begins with a line feed, which is not part of the
    // expected file. The text must not be empty, since front() needs a first character.
    size_t debut = ATexte.front() == '\n' ? 1 : 0;
    while (debut < ATexte.size()) {
        size_t fin = ATexte.find('\n', debut);
        // The last line has no line feed after it, so it runs to the end of the text; for the same
        // reason no CR LF is added after it below.
        if (fin == std::string_view::npos) fin = ATexte.size();
        std::string_view ligne = ATexte.substr(debut, fin - debut);
        // Each full group of four leading spaces becomes one TAB: an element indented by eight
        // spaces comes out with two. Spaces further along the line are kept, because the loop
        // stops at the first character that does not begin such a group.
        while (ligne.starts_with("    ")) {
            resultat += '\t';
            ligne.remove_prefix(4);
        }
        resultat.append(ligne);
        if (fin < ATexte.size()) resultat += "\r\n";
        debut = fin + 1;
    }
    return resultat;
}

// Searches by exact path, case included. Callers must rule out -1 before using the result as an
// index.
int32_t IndiceOption(const TOptionsWrapper& AWrapper, const String& APath) {
    for (int32_t i = 0; i < AWrapper.NbOptions(); ++i)
        if (AWrapper.GetNomOption(i) == APath) return i;
    return -1;
}

// A value of the same kind that differs from the one given; an enumeration stays within its
// names.
TypeValeurProp Autre(const TypeValeurProp& AValeur, const TOptionsWrapper::TAutreInfo* AInfo) {
    // Changing every option is how the tests prove that each one is bound, so the result has to
    // differ from the input for every kind handled here.
    switch (AValeur.TypeProp) {
    case TProprietes::tvBoolean:
        return TypeValeurProp(Boolean(!AValeur.VersBoolean()));
    case TProprietes::tvInteger: {
        // A plain integer has no list of names, so adding one is enough to change it.
        if (AInfo == nullptr || AInfo->ListeEnum.empty())
            return TypeValeurProp(int32_t(AValeur.VInteger + 1));
        const int32_t nombre = static_cast<int32_t>(AInfo->ListeEnum.size());
        // Moves to the next name and wraps after the last. With three names starting at 0, the
        // value 2 gives (2 - 0 + 1) % 3 + 0 = 0, while 1 gives 2. Two names at least are needed
        // for the result to differ.
        return TypeValeurProp(
            int32_t((AValeur.VInteger - AInfo->MinEnum + 1) % nombre + AInfo->MinEnum));
    }
    case TProprietes::tvCardinal:
        // Unsigned arithmetic wraps, so even the largest value gives a different one, namely 0.
        return TypeValeurProp(uint32_t(AValeur.VCardinal + 1));
    case TProprietes::tvString:
        return TypeValeurProp(AValeur.VersString() + u"x");
    case TProprietes::tvSet: {
        // Toggles element 0 in a copy: [0, 1] becomes [1] and the empty set becomes [0]. The
        // result therefore differs whatever the set held.
        TypeValeurProp ensemble = AValeur;
        if (ensemble.VSet.Contient(0))
            ensemble.VSet.Exclure(0);
        else
            ensemble.VSet.Inclure(0);
        return ensemble;
    }
    default:
        // A kind not handled above fails the test here, rather than passing unchanged through a
        // loop meant to change it.
        ADD_FAILURE() << "genre inattendu " << int(AValeur.TypeProp);
        return AValeur;
    }
}

// The value a remote record holds at creation.
bool EstZero(const TypeValeurProp& AValeur) {
    // Zero means the empty value of the kind, not the default of the option: an option whose
    // default is true or 300000 still has to be false or 0 in a new server copy.
    switch (AValeur.TypeProp) {
    case TProprietes::tvBoolean:
        return !AValeur.VersBoolean();
    case TProprietes::tvInteger:
        return AValeur.VInteger == 0;
    case TProprietes::tvCardinal:
        return AValeur.VCardinal == 0;
    case TProprietes::tvString:
        return AValeur.VString.empty();
    case TProprietes::tvSet:
        return AValeur.VSet.EstVide();
    default:
        // An unhandled kind counts as not zero, so the expectation of the caller fails instead of
        // accepting a value nobody looked at.
        return false;
    }
}

// Gives each test fixed process parameters and leaves the live options at their defaults. Files
// are not cleaned up here: a test that must not leave one behind deletes it itself.
class JeuxOptions : public ::testing::Test {
protected:
    // Reading a file without command-line parameters would ask first.
    void SetUp() override { plateforme::RemplacerParametres({u"/opt/vellary/console", u"-x"}); }
    void TearDown() override {
        // Every set is reset, not just those the test used, because a failed ASSERT leaves a test
        // early, possibly with live values still changed.
        for (const TJeu& jeu : Jeux())
            jeu.Initialiser();
        plateforme::RetablirParametres();
    }
};

} // namespace

TEST_F(JeuxOptions, LibrairiesFileWithItsDefaults) {
    TOptionsWrapperLibrairies wrapper;
    // The file is written from the tree of properties, so the live values have to be captured into
    // it first.
    wrapper.CapturerOptions();
    wrapper.EcrireFichier();
    // The comparison is byte for byte and so fixes the whole layout. Elements are sorted by name
    // without regard to case (assertions falls between AffichagesToujoursVisibles and
    // AutoriserParseurListeAutomatique), each segment of a dotted path before the last becomes a
    // Proprietes element, a true Boolean is written -1, and strings go in the element's text
    // rather than in a val attribute.
    EXPECT_EQ(FichierAttendu(R"(
<?xml version="1.0" encoding="UTF-8"?>
<Options>
    <Boolean nom="AffichagesToujoursVisibles" val="0"/>
    <Proprietes nom="assertions">
        <Integer nom="OptionAssertAutreThread" val="0"/>
        <Integer nom="OptionAssertThreadPrincipal" val="0"/>
    </Proprietes>
    <Boolean nom="AutoriserParseurListeAutomatique" val="-1"/>
    <Boolean nom="ComparaisonsParIcu" val="-1"/>
    <Proprietes nom="database">
        <Boolean nom="coutVerificateurs" val="0"/>
    </Proprietes>
    <Boolean nom="debug" val="0"/>
    <Boolean nom="DemarrerSurPlusPetitEcran" val="0"/>
    <Boolean nom="EspionStructureKorva" val="0"/>
    <Boolean nom="ForcerParseurListeAutomatique" val="0"/>
    <Proprietes nom="GestionDeconnexions">
        <Boolean nom="ActiverTraces" val="0"/>
    </Proprietes>
    <Proprietes nom="GestionThemesVCL">
        <Boolean nom="chargementdepuisfichier" val="0"/>
        <String nom="fichier">C:\Dev\Styles\ImplGestionSkin_Theme.vsf</String>
        <Boolean nom="ModeSombre" val="0"/>
        <Boolean nom="themeactif" val="-1"/>
    </Proprietes>
    <Proprietes nom="GestionTransfertFlux">
        <Boolean nom="CalculEmpreinteFluxComplet" val="0"/>
        <Boolean nom="OptimisationCacheActivee" val="-1"/>
        <Boolean nom="TraceCalculFluxMinimal" val="0"/>
    </Proprietes>
    <Proprietes nom="GuiKorva">
        <Boolean nom="CheckCtrlOngletsEtAffichagesActivate" val="0"/>
        <Cardinal nom="DelaiEditabiliteDoubleClicMultilignes" val="160"/>
    </Proprietes>
    <Proprietes nom="Interlocuteur">
        <Integer nom="DelaiAttenteMax" val="300000"/>
    </Proprietes>
    <Integer nom="LimiteBlocsRangeurOnglets" val="3000"/>
    <Proprietes nom="netbase">
        <Boolean nom="affichageTrace" val="0"/>
        <Boolean nom="boitechecktransactionclient" val="0"/>
        <Boolean nom="NouvelleBaseCommeExemple" val="0"/>
        <Boolean nom="verificationpostlecture" val="0"/>
        <Boolean nom="VerifierDechiffrementALaLecture" val="0"/>
    </Proprietes>
    <Proprietes nom="reseau">
        <Cardinal nom="TaillePaquetsFlux" val="1024"/>
        <Cardinal nom="TraceChargementBase" val="0"/>
        <Cardinal nom="TraceFormatEchangeClient" val="0"/>
        <Cardinal nom="TraceFormatEchangeServeur" val="0"/>
    </Proprietes>
    <Proprietes nom="resultatbase">
        <Integer nom="profondeurpileappels" val="-1"/>
        <Boolean nom="tracer" val="0"/>
        <Boolean nom="tracerpileappel" val="0"/>
    </Proprietes>
    <Proprietes nom="serveurhttp">
        <Boolean nom="ActiverKeepAlive" val="-1"/>
    </Proprietes>
    <Proprietes nom="ServiceWeb">
        <Boolean nom="ValiderReponses" val="0"/>
        <Boolean nom="ValiderRequetes" val="0"/>
    </Proprietes>
    <Proprietes nom="SuggestionSaisieFormatRNVP">
        <Boolean nom="Afficher" val="-1"/>
    </Proprietes>
    <Integer nom="TempsRalentissementArretServiceWindows" val="0"/>
    <Boolean nom="TolererInenxistenceJetonLogin" val="0"/>
    <Proprietes nom="trace">
        <Boolean nom="actif" val="0"/>
        <Cardinal nom="tracerblocs" val="0"/>
    </Proprietes>
    <Proprietes nom="xi">
        <Boolean nom="autoriseErreurGenreDansMasqueRecherche" val="0"/>
        <Boolean nom="autoriseZeroDansMasqueRecherche" val="-1"/>
        <Boolean nom="debugxi" val="0"/>
        <Integer nom="decalagenumeros" val="0"/>
        <Boolean nom="IgnoreCheckCurrent" val="-1"/>
        <Integer nom="SeuilSuppressionMultiple" val="20"/>
        <Boolean nom="verifindexes" val="0"/>
        <Boolean nom="verifximodifie" val="0"/>
    </Proprietes>
</Options>)"),
              essais::LireFichier(plateforme::EnUtf8(wrapper.NomFichier())));
    EXPECT_TRUE(wrapper.NomFichier().ends_with(u"/Options Librairies.xml"));
}

TEST_F(JeuxOptions, ImpressionFileWithItsDefaults) {
    TOptionsWrapperImpressionVELLARY wrapper;
    wrapper.CapturerOptions();
    wrapper.EcrireFichier();
    // A smaller set with the same layout: Parametres.InfosLecture is written inside a Proprietes
    // element named Parametres, and that group takes its place in the alphabetical order among the
    // plain options.
    EXPECT_EQ(FichierAttendu(R"(
<?xml version="1.0" encoding="UTF-8"?>
<Options>
    <Boolean nom="ActiverExportLSL" val="-1"/>
    <Boolean nom="ActiverExportLSUN" val="0"/>
    <Boolean nom="AvecLoginMDP" val="0"/>
    <Boolean nom="ExportICal" val="0"/>
    <Proprietes nom="Parametres">
        <Boolean nom="InfosLecture" val="0"/>
        <Boolean nom="Reinitialisation" val="0"/>
    </Proprietes>
</Options>)"),
              essais::LireFichier(plateforme::EnUtf8(wrapper.NomFichier())));
}

// Every option is bound both ways to its own field: changing every value through the tree
// changes every field, and the file written at the defaults brings every one of them back.
TEST_F(JeuxOptions, EverySetRoundTripsThroughItsFile) {
    for (const TJeu& jeu : Jeux()) {
        SCOPED_TRACE(plateforme::EnUtf8(jeu.Nom));
        std::unique_ptr<TOptionsWrapper> wrapper = jeu.Local();
        EXPECT_EQ(jeu.Nom, wrapper->Nom());
        // Starts without a file, so that the one read back further down can only be the one this
        // test wrote.
        wrapper->SupprimerFichier();
        wrapper->CapturerOptions();
        ASSERT_EQ(jeu.NbOptions, wrapper->NbOptions());
        // Confirms the starting point: the comparisons below would mean little if a live value had
        // already moved away from its default.
        for (int32_t i = 0; i < wrapper->NbOptions(); ++i)
            EXPECT_TRUE(wrapper->EstValeurParDefaut(i))
                << plateforme::EnUtf8(wrapper->GetNomOption(i));
        // Saved while everything is still at its default; the values changed below exist only in
        // memory, and reading this file has to undo them.
        wrapper->EcrireFichier();

        for (int32_t i = 0; i < wrapper->NbOptions(); ++i) {
            String path;
            TypeValeurProp valeur;
            wrapper->GetOption(i, path, valeur);
            // Only the tree changes here. The description of the option goes to Autre so that an
            // enumeration stays among its names.
            wrapper->Proprietes()->Affecter(path, Autre(valeur, wrapper->InfoOption(path)));
        }
        // The tree is pushed to the live fields and then filled again from them. Without the
        // second step the loop below would look at the values just assigned; with it, an option
        // that does not reach its field comes back at its default and is reported, and two options
        // sharing a field are likely to show up as well.
        wrapper->AppliquerProprietes();
        wrapper->CapturerOptions();
        for (int32_t i = 0; i < wrapper->NbOptions(); ++i)
            EXPECT_FALSE(wrapper->EstValeurParDefaut(i))
                << plateforme::EnUtf8(wrapper->GetNomOption(i));

        // Reading the file sets the live fields, so the tree has to be captured once more before
        // it is compared. Nothing below makes sense if no file was read, hence the ASSERT.
        ASSERT_TRUE(wrapper->LireFichier());
        wrapper->CapturerOptions();
        // Goes through the captured tree and looks up each default by path, so the match does not
        // depend on the two trees being listed in the same order.
        for (const TProprietes::TypeCoupleEnumere& couple : *wrapper->Proprietes())
            EXPECT_TRUE(couple.ValeurProp ==
                        wrapper->ProprietesDefaut()->GetAvecException(couple.PathProp))
                << plateforme::EnUtf8(couple.PathProp);
        wrapper->SupprimerFichier();
    }
}

TEST_F(JeuxOptions, TheSetsHoldingAKeyAreClosedToOtherAccounts) {
    // The video-conference key and the load-test activation key are read by the HTTP
    // server's account from a file another account of the suite may have saved: the suite's
    // group reads those two sets; every other set holds no secret.
    const std::map<String, uint32_t> fermes = {{u"Options CommunProduits", 0640},
                                               {u"Options CommunProduits .NET", 0640}};
    for (const TJeu& jeu : Jeux()) {
        SCOPED_TRACE(plateforme::EnUtf8(jeu.Nom));
        const auto ferme = fermes.find(jeu.Nom);
        // A set missing from the map is expected to have the ordinary rights constant; a new set
        // that has to be closed must be added to the map.
        const uint32_t droits =
            ferme == fermes.end() ? plateforme::kDroitsFichierConserves : ferme->second;
        std::unique_ptr<TOptionsWrapper> wrapper = jeu.Local();
        EXPECT_EQ(droits, wrapper->DroitsFichier());
        // The server copy must announce the same rights as the local wrapper, for those sets that
        // have one.
        if (jeu.Distant) {
            EXPECT_EQ(droits, jeu.Distant()->DroitsFichier());
        }
        // Only the closed sets go on to write a file, since theirs is the mode that must be found
        // on disk and not merely announced.
        if (ferme == fermes.end()) continue;
        wrapper->CapturerOptions();
        wrapper->EcrireFichier();
        struct stat infos {};
        ASSERT_EQ(0, ::stat(plateforme::EnUtf8(wrapper->NomFichier()).c_str(), &infos));
        // st_mode also holds the file type, which the mask removes: a regular file with mode
        // 0100640 leaves 0640.
        EXPECT_EQ(droits, infos.st_mode & 07777);
        wrapper->SupprimerFichier();
    }
}

TEST_F(JeuxOptions, LocalWrappersAreRegisteredInOrder) {
    std::vector<TClass> attendues, trouvees;
    for (const TJeu& jeu : Jeux())
        attendues.push_back(jeu.ClasseLocale);
    // Classes registered by others are skipped, and the outer loop keeps the registration order. A
    // set that is missing, out of place or registered twice therefore makes the two lists differ.
    for (TClass classe : OptionsWrapper::ClassesEnregistrees())
        for (TClass attendue : attendues)
            if (classe == attendue) trouvees.push_back(classe);
    EXPECT_EQ(attendues, trouvees);
}

// A server's copy starts all zero, whatever the defaults; an empty server document leaves it
// so. Its defaults are the set's, and it never touches the live values.
TEST_F(JeuxOptions, RemoteWrappersStartAllZero) {
    for (const TJeu& jeu : Jeux()) {
        if (!jeu.Distant) continue;
        SCOPED_TRACE(plateforme::EnUtf8(jeu.Nom));
        std::unique_ptr<TOptionsWrapper> distant = jeu.Distant();
        EXPECT_EQ(jeu.Nom, distant->Nom());
        // The document has no element for this set, so reading it must succeed and change nothing
        // in the copy.
        DocumentOptionsDynamiques::Lire(u"<root/>", {distant.get()});
        distant->CapturerOptions();
        // Checked before the loop, because a copy with no options at all would otherwise pass it
        // without a single comparison.
        ASSERT_EQ(jeu.NbOptions, distant->NbOptions());
        for (const TProprietes::TypeCoupleEnumere& couple : *distant->Proprietes())
            EXPECT_TRUE(EstZero(couple.ValeurProp)) << plateforme::EnUtf8(couple.PathProp);

        // The local wrapper serves two purposes: its defaults are the reference for those of the
        // copy, and it later shows whether the live values moved.
        std::unique_ptr<TOptionsWrapper> local = jeu.Local();
        local->CapturerOptions();
        for (const TProprietes::TypeCoupleEnumere& couple : *local->ProprietesDefaut())
            EXPECT_TRUE(couple.ValeurProp ==
                        distant->ProprietesDefaut()->GetAvecException(couple.PathProp))
                << plateforme::EnUtf8(couple.PathProp);

        // Changing every option of the copy leaves the live values at their defaults.
        for (int32_t i = 0; i < distant->NbOptions(); ++i) {
            String path;
            TypeValeurProp valeur;
            distant->GetOption(i, path, valeur);
            distant->Proprietes()->Affecter(path, Autre(valeur, distant->InfoOption(path)));
        }
        // This writes to the record of the copy. The local wrapper is then captured again, because
        // its tree still holds the values from before and would hide a change to the live ones.
        distant->AppliquerProprietes();
        local->CapturerOptions();
        for (int32_t i = 0; i < local->NbOptions(); ++i)
            EXPECT_TRUE(local->EstValeurParDefaut(i)) << plateforme::EnUtf8(local->GetNomOption(i));
    }
}

TEST_F(JeuxOptions, TheDocumentCarriesTheEditsAndAppliesThem) {
    TOptionsWrapperImpressionVELLARYAS impression;
    TOptionsWrapperLibrairiesAS librairies;
    impression.CapturerOptions();
    librairies.CapturerOptions();
    // Edits go to the trees alone. No call to AppliquerProprietes follows, because building the
    // document has to carry them to the records itself, as the checks after it show.
    impression.Proprietes()->Affecter(u"Parametres.InfosLecture", TypeValeurProp(Boolean(true)));
    librairies.Proprietes()->Affecter(u"xi.SeuilSuppressionMultiple", TypeValeurProp(int32_t{77}));
    librairies.Proprietes()->Affecter(u"GestionThemesVCL.fichier", TypeValeurProp(u"thème.vsf"));

    const String xml = DocumentOptionsDynamiques::Construire({&impression, &librairies});
    // Elements follow the order of the list passed in, and the document is compact, unlike the
    // indented files. ActiverExportLSL is 0 here although its default is true, since a server copy
    // starts at zero; InfosLecture, edited to true, is -1.
    EXPECT_TRUE(xml.starts_with(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root><optionsdyn "
                                u"nom=\"Options VELLARY Impression\"><Boolean "
                                u"nom=\"ActiverExportLSL\" val=\"0\"/><Boolean "
                                u"nom=\"ActiverExportLSUN\" val=\"0\"/><Boolean "
                                u"nom=\"AvecLoginMDP\" val=\"0\"/><Boolean nom=\"ExportICal\" "
                                u"val=\"0\"/><Proprietes nom=\"Parametres\"><Boolean "
                                u"nom=\"InfosLecture\" val=\"-1\"/><Boolean "
                                u"nom=\"Reinitialisation\" val=\"0\"/></Proprietes></"
                                u"optionsdyn><optionsdyn nom=\"Options Librairies\">"))
        << plateforme::EnUtf8(xml);
    EXPECT_NE(String::npos, xml.find(u"<Integer nom=\"SeuilSuppressionMultiple\" val=\"77\"/>"));
    EXPECT_NE(String::npos, xml.find(u"<String nom=\"fichier\">thème.vsf</String>"));
    EXPECT_TRUE(xml.ends_with(u"</optionsdyn></root>\r\n")) << plateforme::EnUtf8(xml);

    // The edits have reached the record of each copy, so building the document is not a read-only
    // step.
    EXPECT_TRUE(impression.Enregistrement()->Parametres.InfosLecture);
    EXPECT_EQ(77, librairies.Enregistrement()->xi.SeuilSuppressionMultiple);
    EXPECT_EQ(u"thème.vsf", librairies.Enregistrement()->GestionThemesVCL.fichier);
    // The live option keeps its default of 20 while the copy holds 77.
    EXPECT_EQ(20, OptionsLibrairiesCourantes.xi.SeuilSuppressionMultiple);

    // What one server's copy sent, another one reads back.
    TOptionsWrapperLibrairiesAS relu;
    // A fresh copy, all zero at first, receives the document. It is the only wrapper listed, so
    // the element of the other set finds no taker and is passed over.
    DocumentOptionsDynamiques::Lire(xml, {&relu});
    EXPECT_EQ(77, relu.Enregistrement()->xi.SeuilSuppressionMultiple);
    EXPECT_EQ(u"thème.vsf", relu.Enregistrement()->GestionThemesVCL.fichier);
    // The options not edited go as the copy held them, not as the defaults.
    EXPECT_EQ(0, relu.Enregistrement()->resultatbase.profondeurpileappels);
}

TEST_F(JeuxOptions, ReadingMatchesElementsByExactName) {
    TOptionsWrapperImpressionVELLARYAS impression, doublon;
    TOptionsWrapperLibrairiesAS librairies;
    // The document mixes elements that must be read with others that must be skipped. Two wrappers
    // share one name, one element has a different tag, and others have a name in the wrong case,
    // an unknown name or no name.
    DocumentOptionsDynamiques::Lire(uR"(<root>
  <optionsdyn nom="Options VELLARY Impression">
    <Boolean nom="ExportICal" val="-1"/><Boolean nom="AvecLoginMDP" val="0"/>
  </optionsdyn>
  <!-- not an element -->
  <autre nom="Options Librairies"><Boolean nom="debug" val="-1"/></autre>
  <optionsdyn nom="options librairies"><Integer nom="LimiteBlocsRangeurOnglets" val="9"/></optionsdyn>
  <optionsdyn nom="Options inconnues"><Boolean nom="debug" val="0"/></optionsdyn>
  <optionsdyn><Boolean nom="debug" val="0"/></optionsdyn>
  <optionsdyn nom="Options VELLARY Impression"><Boolean nom="AvecLoginMDP" val="-1"/></optionsdyn>
</root>)",
                                    {&impression, &librairies, &doublon});

    // Both elements of the one name were read in order: what the second lacks stays.
    EXPECT_TRUE(impression.Enregistrement()->ExportICal);
    // The first element sets this option to 0 and the second to -1, so the later one wins.
    // ExportICal appears in the first alone and keeps its -1.
    EXPECT_TRUE(impression.Enregistrement()->AvecLoginMDP);
    // Of two wrappers with the same name, the first in the list takes every matching element; the
    // second stays as it was created.
    EXPECT_FALSE(doublon.Enregistrement()->ExportICal);
    EXPECT_FALSE(doublon.Enregistrement()->AvecLoginMDP);
    // Set by the element tagged autre: the nom attribute selects the wrapper, whatever the tag.
    // The unknown and unnamed elements come later with debug at 0, so a true value here also shows
    // that they were skipped.
    EXPECT_TRUE(librairies.Enregistrement()->debug);
    // The name in lower case does not match, so the 9 it carries is not applied.
    EXPECT_EQ(0, librairies.Enregistrement()->LimiteBlocsRangeurOnglets);
    EXPECT_FALSE(OptionsLibrairiesCourantes.debug);

    // A document cut short raises an exception instead of being read as far as it goes.
    EXPECT_THROW(DocumentOptionsDynamiques::Lire(u"<root><optionsdyn", {&impression}),
                 EDocumentXmlIncorrect);
}

TEST_F(JeuxOptions, DescriptionsAndDefaultsAsTheEditorShowsThem) {
    // One option as the editor presents it: where to find it, its description and the text of its
    // default value.
    struct TCas {
        size_t Jeu; // in Jeux()
        const Char* Path;
        const Char* Description; // null: one of ours, not checked
        const Char* Valeur;
    };
    // Values are compared in their displayed form, which differs from the one in the files: TRUE
    // or FALSE for a Boolean, the name for an enumeration, and names in brackets for a set. For
    // example xi.decalagenumeros is written 0 in the file and shown as cDecalageAucun.
    const TCas cas[] = {
        {0, u"debug", u"active le mode de debug (accès aux menus + infos détaillées)", u"FALSE"},
        {0, u"xi.IgnoreCheckCurrent", u"ignore interdiction usage article \"courant\"", u"TRUE"},
        {0, u"xi.decalagenumeros",
         u"décalage numéros articles des xi (désactivez pour cacher les bugs)", u"cDecalageAucun"},
        {0, u"assertions.OptionAssertAutreThread",
         u"Point d'arrêt automatique sur assertion fausse (autre thread)", u"cAssertStd"},
        {0, u"resultatbase.profondeurpileappels",
         u"Profondeur pile d'appels (-1 pour tracer la pile complète)", u"-1"},
        {0, u"reseau.TaillePaquetsFlux", u"Taille des \"paquets\" lors de l'envoi de flux (en Ko)",
         u"1024"},
        {0, u"Interlocuteur.DelaiAttenteMax",
         u"Attente maximale par un TTimeoutInterlocuteur (milli-secondes). 0 pour une attente "
         u"infinie",
         u"300000"},
        {0, u"LimiteBlocsRangeurOnglets",
         u"Limite pour marquer \"trop de blocs\" dans un groupe d'onglets", u"3000"},
        {1, u"ActiverControleNavigateur", u"Activer le contrôle du navigateur", u"TRUE"},
        {1, u"QRCode_AgeMinimumDonneesEmailCodePin",
         u"Nombre de minutes pour considérer un email ou un pin récent pour le QRCode", u"2880"},
        {1, u"TelechargementClientPreconfigure.Url", u"Url téléchargement client préconfiguré",
         u"https://telechargement.test.vellary.example/simulation"},
        {1, u"CleActivationContexteTestCharge", u"Clé Contexte test de charge", u"0"},
        {2, u"debug", u"active le mode de debug", u"FALSE"},
        {2, u"ForcerVisibiliteBarre", u"Force la visibilité de la barre de contrôle", u"FALSE"},
        {3, u"debug", u"active le mode de debug", u"FALSE"},
        {3, u"tracetacheauto.niveauarchivagebase",
         u"Niveau des traces de la tache d'archivage (1 = normal, 2 = détaillé", u"1"},
        {3, u"SMS.Envoyer", u"Désactiver cette option pour tests", u"TRUE"},
        {3, u"SMS.PortServeurTest", u"Port du Serveur SMS de test", u"443"},
        {3, u"SMS.RacineServeurTest", nullptr, u""},
        {3, u"ApiMaileva.NiveauTrace", u"Niveau de détails dans les traces du serveur",
         u"ont_Mini"},
        {3, u"Partenaires.repertoireFichiers",
         u"Répertoire avec le structure partenaire qui contient les fichiers de test non "
         u"chiffrés",
         u"C:\\TestDonneesExternesPartenaires"},
        {3, u"CourrierAssistance.urltestactive", u"activation de l'url de test ", u"FALSE"},
        {3, u"ClientCASTest.nompartenaire", u"Nom du partenaire associé au client CAS",
         u"ClientCASTest"},
        {3, u"NotifAdressesServeursConstatees.urltest", nullptr,
         u"https://test.vellary.example/api/gestionadressesserveursproduits/v1/notifier/%0:s"},
        {3, u"Cloud.SimulerAccident",
         u"provoquer un incident (tokens: prochaine fois, exceptions: tjs)",
         u"cAccidentCloudAucun"},
        {3, u"IdentUtilisateurSimuleConsoleHebergement",
         u"Ident utilisateur simulé pour la console d'hebergement.", u"0"},
        {3, u"AideContextuelleDyn.PaysDistributionActifs",
         u"Active la nouvelle logique pour les pays de distribution actifs, sinon ancienne "
         u"méthode",
         u"[FRANCE, ITALIE, BELGIQUE, SUISSE, PAYSBAS, CANADA, USA]"},
        {3, u"AideContextuelleDyn.ProduitsActifs", nullptr,
         u"[PKT_Ormel, PKT_Vellary, PKT_VellaryPrimaire]"},
        {3, u"HubDelegationAuthentification.urlTestHub", nullptr, u""},
        {3, u"VisioBigBlueButton.Cle", u"Cle identification serveur BBB dev", u""},
        {3, u"ApiCPRO.urlApiCPRO", u"choix du serveur Restpost CPRO", u"urlcpro_Production"},
        {3, u"ApiEmargement",
         u"Api Emargement : Niveau de détails dans les traces du serveur (les erreurs sont "
         u"toujours tracées)",
         u"ont_Mini"},
        {3, u"FluxModelesConfigurationENT.DecalageTacheAuto",
         u"Forcer décalage démarrage tâche actualisation flux modèles ENT (0 pour utiliser la "
         u"valeur par défaut)",
         u"0"},
        {3, u"MenuTransfererMail", u"Menu Transferer email", u"TRUE"},
        {4, u"DureeVieMaxPolling",
         u"Duree de vie max du long polling en secondes (entre 10 et 240, 120 par defaut)", u"120"},
        {4, u"Offuscateur.SupprimerZonesDebug", u"Supprimer les zones DEBUG \"/*[IFDEBUG]*/\"",
         u"FALSE"},
        {4, u"TelechargementRessources.RepertoireImagesServeurLocal",
         u"Répertoire images serveur local", u"images"},
        {4, u"ActiverDemoGraphique", u"Activer les urls demo.graphique en prod", u"FALSE"},
        {5, u"debug", u"active le mode de debug (accès aux menus + infos détaillées)", u"FALSE"},
        {5, u"VerificationSynchroRequete.actif", nullptr, u"FALSE"},
        {5, u"TestHebergement", nullptr, u"TRUE"},
        {5, u"EnvironnementDavire", u"Environnement Davire (dev/preprod/prod", u"ED_Production"},
        {5, u"ExportLSUN_ActiverTraces", nullptr, u"FALSE"},
        {5, u"ImportCPRO_CompetencesLSL", nullptr, u"TRUE"},
        {5, u"DetectionEntreprisesParMots", nullptr, u"FALSE"},
        {6, u"Parametres.Reinitialisation",
         u"Réinitialisation des parametres à chaque ouverture de fiche", u"FALSE"},
        {6, u"ActiverExportLSL", u"Activer l'export Livret Scolaire (LSL)", u"TRUE"},
        {7, u"debug", u"active le mode de debug (accès aux menus + infos détaillées)", u"FALSE"},
        {7, u"VerificateurSuperpositionCours", u"Vérification de la suprposition des cours",
         u"TAV_ActifEnVerificationManuelle"},
        {7, u"GestionSemaines.ModeVerrou",
         u"Politique des modifs annuelles sur les semaines verrouillées",
         u"cVerrousSemainesSecondaires"},
        {7, u"evaluateur.avec_cache_parties_liees", u"Active le cache pour les parties liées",
         u"[cCacheListePartiesLiees, cCacheArbre]"},
        {7, u"evaluateur.strategie_cliques", u"Gestion du pb classes-parties", u"cCliquesParJour"},
        {7, u"evaluateur.coeff_place_unique", u"Coefficient rectification place unique sur un jour",
         u"234"},
        {7, u"evaluateur.duree_inutile", nullptr, u"FALSE"},
        {7, u"NetSynchro.CheminTache",
         u"Chemin supplémentaire spécifique à l'interrogation de l'etat d'une tâche", u"/tache/"},
        {7, u"NetSynchro.ServeurTestOAuth2", nullptr, u"FALSE"},
        {7, u"PourcentageMargeSupplXPlaceImpossible",
         u"Marge cx supplémentaire grille place impossible en pourcentage cellule 0 à 40%", u"25"},
        {7, u"AdresseServiceWebInfosHebergementOrmel",
         u"Adresse du service web permettant d'obtenir les informations pour l'hébergement ORMEL "
         u"(n° d'hébergement, n° de dernière facture, ...)",
         u"https://hebergement.vellary.example/infoshebergement/ormel"},
        {7, u"UrlApiDavire", u"Url api Davire", u""},
        {7, u"LimiterElevePartieExclueAuxSeulesGAEV", nullptr, u"TRUE"},
        {8, u"Debug", u"Remplace en partie PRODUCNET : avec traces, sans offuscation, ...",
         u"FALSE"},
        {8, u"fluxModelesConfigurationENT.Url", u"Url téléchargement flux xml",
         u"https://telechargement.test.vellary.example/simulation"},
        {8, u"configurationCollectivie.GenreCollectiviteForcer",
         u"Genre de la collectivite a forcer", u"TCL_IleDeFrance"},
    };
    // One captured wrapper per set, created once for the whole table and kept in the order of
    // Jeux(), so that the index of a case selects its wrapper directly.
    std::vector<std::unique_ptr<TOptionsWrapper>> wrappers;
    for (const TJeu& jeu : Jeux()) {
        wrappers.push_back(jeu.Local());
        wrappers.back()->CapturerOptions();
    }
    for (const TCas& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.Path));
        const TOptionsWrapper& wrapper = *wrappers[c.Jeu];
        const int32_t i = IndiceOption(wrapper, c.Path);
        // Stops the test on an unknown path, because -1 must not reach the calls below as an
        // index.
        ASSERT_LE(0, i);
        if (c.Description) {
            EXPECT_EQ(String(c.Description), wrapper.GetDescriptionOption(i));
        }
        // Applies to every case, so an option whose text is not compared still has to have a
        // description.
        EXPECT_FALSE(wrapper.GetDescriptionOption(i).empty());
        EXPECT_EQ(String(c.Valeur), wrapper.GetValeurOption(i));
    }

    // InfoOption supplies the type name and the names of an enumeration, which Autre also relies
    // on; the pointer is checked before it is used.
    const TOptionsWrapper::TAutreInfo* decalage = wrappers[0]->InfoOption(u"xi.decalagenumeros");
    ASSERT_NE(nullptr, decalage);
    EXPECT_EQ(u"TypeOptionDecalage", decalage->StrDuType);
    // The extra parentheses are needed: braces do not protect commas from the preprocessor, which
    // would otherwise split the list into several macro arguments.
    EXPECT_EQ((std::vector<String>{u"cDecalageAucun", u"cDecalageAleatoire", u"cDecalageFixe"}),
              decalage->ListeEnum);
    const TOptionsWrapper::TAutreInfo* cache =
        wrappers[7]->InfoOption(u"evaluateur.avec_cache_parties_liees");
    ASSERT_NE(nullptr, cache);
    EXPECT_EQ(u"TypeCachePartiesLiees", cache->StrDuType);
    // For an option that is a set, the list holds the names of its possible elements, and
    // StrDuType is the type of those elements.
    EXPECT_EQ((std::vector<String>{u"cCacheListePartiesLiees", u"cCacheArbre"}), cache->ListeEnum);
}

TEST_F(JeuxOptions, TheHandBoundSampleRoundTrips) {
    TOptionsWrapperTest wrapper;
    EXPECT_EQ(u"Test", wrapper.Nom());
    wrapper.CapturerOptions();
    // The table below is read with the same index as the wrapper's options, so the count must be
    // right before the loop starts.
    ASSERT_EQ(11, wrapper.NbOptions());
    // Listed in the order in which the wrapper enumerates its options, sorted by path; a new
    // option must be inserted at its sorted place. A set without a named element type is shown as
    // Set, and one that has a type takes its name.
    const struct {
        const Char* Path;
        const Char* Description;
        const Char* Type;
    } options[] = {
        {u"MesOptions.MaChaine", u"chaine pour test", u"STRING"},
        {u"MesOptions.MesSemaines", u"des semaines", u"Set"},
        {u"MesOptions.MonEnum", u"enum pour test", u"TypeEnumTest"},
        {u"MesOptions.UnCardinal", u"un cardinal", u"Cardinal"},
        {u"MesOptions.UnDouble", u"un Double", u"Double"},
        {u"MesOptions.UnInt64", u"un Int64", u"Int64"},
        {u"NotreBool", u"ce que fait ce booleen", u"Boolean"},
        {u"NotreInt", u"une valeur entière", u"Integer"},
        {u"TesOptions.TonSetOfNonType", u"set of non typé", u"Set"},
        {u"TesOptions.TonSetOfType", u"set of typé", u"TypeEnumTest"},
        {u"TesOptions.UneDate", u"une date", u"TDateTime"},
    };
    for (int32_t i = 0; i < wrapper.NbOptions(); ++i) {
        EXPECT_EQ(String(options[i].Path), wrapper.GetNomOption(i));
        EXPECT_EQ(String(options[i].Description), wrapper.GetDescriptionOption(i));
        EXPECT_EQ(String(options[i].Type), wrapper.GetTypeOption(i));
        EXPECT_TRUE(wrapper.EstValeurParDefaut(i));
    }
    // Index 9 is TesOptions.TonSetOfType in the table above; inserting an option before it shifts
    // this number.
    EXPECT_EQ(u"[cEnumTestPremier, cEnumTestTroisieme]", wrapper.GetValeurOption(9));

    Ref<IDocumentXml> document = plateforme::NouveauDocumentXml();
    document->ChargerXml(u"<Options/>");
    // Writes the captured options under the root of a document held in memory, so this round trip
    // needs no file.
    wrapper.EcrireNoeud(document->RacineDocument());
    // Clears the live record, so that any value found afterwards has to come from the node and not
    // from what was there before.
    TestOptionsParametrablesCourantes = {};
    wrapper.LireNoeud(document->RacineDocument());
    // Both are references: lu is the live record that LireNoeud has just filled, and d holds the
    // defaults it has to match.
    const TypeTestOptionsParametrables& lu = TestOptionsParametrablesCourantes;
    const TypeTestOptionsParametrables& d = DefautTestOptionsParametrables();
    EXPECT_EQ(d.NotreBool, lu.NotreBool);
    EXPECT_EQ(d.NotreInt, lu.NotreInt);
    EXPECT_EQ(d.MesOptions.MaChaine, lu.MesOptions.MaChaine);
    EXPECT_EQ(d.MesOptions.MonEnum, lu.MesOptions.MonEnum);
    // These sets are raw storage without a comparison of their own, so all their bytes are
    // compared.
    EXPECT_EQ(0, std::memcmp(d.MesOptions.MesSemaines, lu.MesOptions.MesSemaines,
                             sizeof(lu.MesOptions.MesSemaines)));
    EXPECT_EQ(d.MesOptions.UnCardinal, lu.MesOptions.UnCardinal);
    EXPECT_EQ(d.MesOptions.UnInt64, lu.MesOptions.UnInt64);
    EXPECT_EQ(d.MesOptions.UnDouble, lu.MesOptions.UnDouble);
    EXPECT_TRUE(d.TesOptions.TonSetOfType == lu.TesOptions.TonSetOfType);
    EXPECT_EQ(0, std::memcmp(d.TesOptions.TonSetOfNonType, lu.TesOptions.TonSetOfNonType,
                             sizeof(lu.TesOptions.TonSetOfNonType)));
    EXPECT_EQ(d.TesOptions.UneDate.Valeur, lu.TesOptions.UneDate.Valeur);
    // This sample is not in Jeux(), so the fixture does not reset it; the test has to put its live
    // record back itself.
    TestOptionsParametrables::Initialiser();
}
