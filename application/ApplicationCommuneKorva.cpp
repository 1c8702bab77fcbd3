/*
 * Checks at startup that the machine can run the application, then registers the shared services.
 * Initialiser gathers the machine's state once, passes it through the Wine, Windows, XML and ICU
 * checks, and stops at the first failure by raising an exception with a message for the user. The
 * services are therefore registered only when every check has passed. Finaliser removes them
 * before the base class finishes.
 */
#include "application/ApplicationCommuneKorva.h"

#include "application/DarudEreraduJournalEvenement.h"
#include "communication/GestionnaireInterlocuteurs.h"
#include "communication/I_GestionnaireInterlocuteurs.h"
#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/system/RestrictionsApiWindows.h"
#include "foundation/text/I_GestionIcu.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Format.h"
#include "platform/system/InfosMachine.h"
#include "serialization/xml/XMLUtils.h"
#include "windows/I_JournalEvenements.h"
#include "windows/JournalEvenements.h"
#include "windows/ProcessusExterne.h"

#include <algorithm>

KT_CHAINE_RESSOURCE(RS_WineTropAncien,
                    u"Ce programme nécessite au minimum Wine %0:s (Version détectée : %1:s).");
KT_CHAINE_RESSOURCE(RS_WineReconfigure,
                    u"Wine a été reconfiguré et l'application va s'arrêter.\r\nVeuillez ensuite "
                    u"patienter quelques secondes puis la relancer.");
KT_CHAINE_RESSOURCE(RS_WindowsTropAncien,
                    u"Ce programme nécessite au minimum Windows 10 / Windows Serveur 2016");
KT_CHAINE_RESSOURCE(
    RS_MsxmlIntrouvable,
    u"Microsoft XML Core Services (MSXML) est introuvable ou trop ancien.\r\nVeuillez effectuer "
    u"les mises à jour Windows, y compris les mises à jour facultatives, ou téléchargez une "
    u"version plus récente de MSXML depuis "
    u"https://www.microsoft.com/fr-fr/download/details.aspx?id=3988.");
KT_CHAINE_RESSOURCE(RS_IcuNonChargee, u"La bibliothèque ICU (International Components for "
                                      u"Unicode) n'est pas chargée.");
KT_CHAINE_RESSOURCE(RS_InstallationIncorrecteCommune, u"Installation incorrecte.");

KT_DEFINIR_CLASSE(TApplicationCommuneKorva, TApplicationKorvaVcl)

namespace {

// Only displayed in the message; the comparison uses the number below, so the two must change
// together.
const Char* const kVersionWineMinimale = u"10.0";
constexpr Cardinal kMajeureWineMinimale = 10;
constexpr uint32_t kMajeureWindowsMinimale = 10;
constexpr Cardinal kVersionIcuRequise = 2025;
const Char* const kUriEssaiXml = u"https://essai.invalid/korva";

bool ValeurSelectionnee(const Ref<INoeudXml>& ANoeud) {
    return ANoeud && ANoeud->ValeurNoeud() == u"valeur";
}

} // namespace

// The base class comes first, and ObserverMachine must precede the checks that take its result.
// Registration stays last, so a failed check leaves none of the three common services added.
void TApplicationCommuneKorva::Initialiser() {
    TApplicationKorvaVcl::Initialiser();
    (void)Get<IDossierSpecial>();
    (void)Get<IGestionIcu>();
    (void)Get<IInformationApplication>();
    const TypeEtatMachineDemarrage etat = ObserverMachine();
    VerifierVersionWine();
    VerifierVersionWindows(etat);
    VerifierDomXml();
    VerifierIcu(etat);
    // Raised after the other checks although it was read with them, so a Wine, Windows, XML or ICU
    // failure shows its own message first.
    if (etat.EchecLecturePays) throw Exception(RS_InstallationIncorrecteCommune);
    RecenserServicesCommuns();
}

// The services leave in the reverse order of RecenserServicesCommuns. An extension added there
// needs its removal here.
void TApplicationCommuneKorva::Finaliser() {
    SupprimerExtension(IJournalEvenements::IID);
    SupprimerExtension(IAdminJournalEvenement::IID);
    SupprimerExtension(IGestionnaireInterlocuteurs::IID);
    TApplicationKorvaVcl::Finaliser();
}

// The Windows version is reduced to two values, 10 from the Windows 10 build onwards and 6 below
// it, which is enough for the comparison with kMajeureWindowsMinimale but not for telling later
// releases apart.
TypeEtatMachineDemarrage TApplicationCommuneKorva::ObserverMachine() {
    TypeEtatMachineDemarrage etat;
    // Our layer reports the Windows release it stands in for, not the kernel's version.
    etat.VersionMajeureWindows =
        plateforme::BuildApiWindows() >= RestrictionsApiWindows::kBuildWindows10 ? 10 : 6;
    const Ref<IInformationApplication> information = Get<IInformationApplication>();
    etat.GenreIndefini = information->GetGenre() == GAI_Indefini;
    etat.VersionApplication = information->GetVersion();
    etat.EchecLecturePays = information->GetEchecLecturePays();
    etat.IcuChargee = Get<IGestionIcu>()->IcuDisponible();
    return etat;
}

// Asks Wine's own configuration tool to present itself as Windows 10. The setting concerns
// processes started later, which is why the caller still stops the application after a success.
bool TApplicationCommuneKorva::ReconfigurerWine() {
    uint32_t code = 0;
    return ProcessusExterne::LancerEtAttendre(u"winecfg.exe", u"/v win10", String(), u"open", true,
                                              0, false, nullptr, code, nullptr, 0);
}

Ref<IDocumentXml> TApplicationCommuneKorva::NouveauDocumentXml() {
    return plateforme::NouveauDocumentXml();
}

TBytes TApplicationCommuneKorva::SauverDocumentXml(const Ref<IDocumentXml>& ADocument) {
    TMemoryStream flux;
    TXMLUtils::SauverDocument(ADocument, &flux, false);
    return TBytes(flux.Memory(), flux.Memory() + flux.Size());
}

// Does nothing when no Wine version can be read from the text. A detected "9.0" is below 10 and
// raises, with both the minimum and the detected text in the message.
void TApplicationCommuneKorva::VerifierVersionWine() {
    const String detectee = RestrictionsApiWindows::Restrictions().VersionWine;
    TypeVersion version;
    // A text without any number is no version either.
    if (!TypeVersion::TryDepuisChaine(detectee, version) || version.Numeros.empty()) return;
    if (version < TypeVersion::Create({kMajeureWineMinimale}))
        throw Exception(Format(RS_WineTropAncien, {kVersionWineMinimale, detectee}));
}

// An application of undefined kind skips this check. Otherwise a major version of 6 always ends in
// an exception: the restart message if Wine could be reconfigured, the minimum version message if
// not.
void TApplicationCommuneKorva::VerifierVersionWindows(const TypeEtatMachineDemarrage& AEtat) {
    if (AEtat.GenreIndefini || AEtat.VersionMajeureWindows >= kMajeureWindowsMinimale) return;
    // The flag is tested first, so winecfg is launched only where the restrictions say the version
    // can be corrected.
    if (RestrictionsApiWindows::Restrictions().PeutCorrigerVersionWindows && ReconfigurerWine())
        throw Exception(RS_WineReconfigure);
    throw Exception(RS_WindowsTropAncien);
}

// The code lives outside the try block because TesterDomXml writes its progress there before
// raising, and the handler needs it for the message. A failed namespace query thus ends with "Code
// = 2", while a failure before the first numbered check shows "Code = 0". The inner exception's
// text is not passed on.
void TApplicationCommuneKorva::VerifierDomXml() {
    int32_t code = 0;
    try {
        TesterDomXml(code);
    } catch (const Exception&) {
        throw Exception(RS_MsxmlIntrouvable + String(u"\r\n") + Format(u"Code = %d", {code}));
    }
}

// Exercises the XML library from end to end on a small document: building, saving, then selecting
// with and without a namespace prefix. ACode identifies the step that failed.
void TApplicationCommuneKorva::TesterDomXml(int32_t& ACode) {
    const Ref<IDocumentXml> document = NouveauDocumentXml();
    if (!document) throw Exception(u"Document XML indisponible");
    document->AjouterFils(
        document->CreerInstructionTraitement(u"xml", u"version=\"1.0\" encoding=\"UTF-8\""));
    const Ref<INoeudXml> texte = document->CreerNoeudTexte(u"valeur");
    const Ref<IElementXml> element = document->CreerElementNS(kUriEssaiXml, u"element");
    const Ref<IElementXml> racine = document->CreerElement(u"racine");
    // Assembled from the inside out, giving racine, then the namespaced element, then the text
    // "valeur" that both queries must find.
    element->AjouterFils(texte);
    racine->AjouterFils(Ref<INoeudXml>(element));
    document->AffecterRacineDocument(racine);

    const TBytes octets = SauverDocumentXml(document);
    const std::string_view entete = "<?xml";
    // The size test comes first because std::equal reads five bytes from the buffer. The header
    // must be at the very start: a byte order mark before it would fail too.
    if (octets.size() <= 5 || !std::equal(entete.begin(), entete.end(), octets.begin())) {
        ACode = 1;
        throw Exception(u"Entête XML manquant");
    }
    // XPath matches on the namespace address, so the prefix truc need not occur in the document,
    // but it must be bound to the same address the element was created with.
    TExtensionsMsxml::SetSelectionNamespaces(document,
                                             String(u"xmlns:truc=\"") + kUriEssaiXml + u"\"");
    if (!ValeurSelectionnee(document->SelectionnerNoeud(u"//truc:element/text()"))) {
        ACode = 2;
        throw Exception(u"Erreur IDOMNodeSelect");
    }
    // The element was created without a prefix, so its qualified name is plain "element" and this
    // query needs no namespace binding.
    if (!ValeurSelectionnee(document->SelectionnerNoeud(u"//*[name()=\"element\"]/text()"))) {
        ACode = 3;
        throw Exception(u"Erreur IDOMNodeSelect");
    }
    // Set before the access below, so that an exception raised there is reported as 4; success
    // then puts it back to 0.
    ACode = 4;
    (void)element->Fils()->Noeud(0);
    ACode = 0;
}

void TApplicationCommuneKorva::VerifierIcu(const TypeEtatMachineDemarrage& AEtat) {
    // Both conditions are needed: a missing ICU is tolerated as long as the application's version
    // is not above 2025.
    if (AEtat.VersionApplication > TypeVersion::Create({kVersionIcuRequise}) && !AEtat.IcuChargee)
        throw Exception(RS_IcuNonChargee);
}

// Runs after Initialiser has obtained the special folders and the application information, which
// the two journal services receive at construction.
void TApplicationCommuneKorva::RecenserServicesCommuns() {
    AjouterExtension(IGestionnaireInterlocuteurs::IID, Creer<TGestionnaireInterlocuteurs>());
    AjouterExtension(IAdminJournalEvenement::IID,
                     Creer<TDarudEreraduJournalEvenement>(Get<IDossierSpecial>().Get()));
    AjouterExtension(IJournalEvenements::IID,
                     Creer<TJournalEvenementsWindows>(Get<IInformationApplication>().Get()));
}
