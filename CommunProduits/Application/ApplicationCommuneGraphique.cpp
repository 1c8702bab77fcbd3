/*
 * Runs the start and stop of the graphical application around the inherited ones. The font, the
 * message stack and the translation hooks come before the inherited start; the skin, the cache,
 * the hints and the spell checker come after it, and the write check on the common folder is last
 * and can abort the start by throwing. Finaliser releases what these steps registered. FHintMgr is
 * a raw owned pointer, so both Finaliser and the destructor free it and leave it null.
 */
#include "CommunProduits/Application/ApplicationCommuneGraphique.h"

#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"
#include "CommunProduits/Affichage/base/ImplGestionCacheImages.h"
#include "CommunProduits/Affichage/base/ImplGestionSkin.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/dialogs/ImplAffichageCertificats.h"
#include "CommunProduits/Affichage/dialogs/ImplGestionMessageSimpleSkin.h"
#include "CommunProduits/Affichage/dialogs/KtHint.h"
#include "CommunProduits/Affichage/dialogs/KtMSKorvaSpellChecker.h"
#include "CommunProduits/Application/I_InstanciateurFicheEspionStructureF11.h"
#include "CommunProduits/Application/KtWineKorvaSpellChecker.h"
#include "application/HooksTraduction.h"
#include "application/I_MessageSimple.h"
#include "application/ImplGestionGlobaleEvenements.h"
#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/system/RestrictionsApiWindows.h"
#include "foundation/text/KtFile.h"
#include "platform/rtl/Format.h"
#include "platform/system/CorrecteursOrthographe.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/Messages.h"
#include "serialization/options/OptionsLibrairies.h"
#include "serialization/tracing/Debug_BreakPoint.h"
#include "windows/DroitsFichiers.h"

#include <cstdint>

KT_CHAINE_RESSOURCE(RS_QuestionDroitsDossier,
                    u"Vous devez avoir les droits en écriture sur le dossier \"%s\" pour "
                    u"continuer.\r\nVoulez-vous corriger les droits sur ce dossier en tant "
                    u"qu'administrateur Windows ?");
KT_CHAINE_RESSOURCE(RS_DroitsInsuffisants, u"Droits insuffisants");

KT_DEFINIR_CLASSE(TApplicationCommuneGraphique, TApplicationCommuneKorva)

namespace {
// Compared with the result of MessageConfirmation; any other answer counts as a refusal.
constexpr int32_t kReponseOui = 6;
// Virtual codes of the function keys follow each other, so F1 (0x70) plus 10 gives F11 (0x7A).
constexpr uint16_t kToucheF11 = VK_F1 + 10;
} // namespace

TApplicationCommuneGraphique::TApplicationCommuneGraphique(
    IInformationApplication* AInformationApplication, IContexteExecution* AContexteExecution,
    bool AOrdreStrictSuppressions)
    : TApplicationCommuneKorva(AInformationApplication, AContexteExecution,
                               AOrdreStrictSuppressions) {}

TApplicationCommuneGraphique::~TApplicationCommuneGraphique() {
    // Left by a finalisation that failed before it: the application's handler goes first.
    if (Application && FHintMgr) Application->OnShowHint = nullptr;
    // Null already after a completed Finaliser, so the manager is not freed twice.
    FreeAndNil(FHintMgr);
}

void TApplicationCommuneGraphique::Initialiser() {
    FTessFontHandle = reinterpret_cast<uintptr_t>(InstallerPoliceTessFont());
    ImplGestionMessageSimpleSkin::RecenserPile();
    // Called before the inherited start, so a handler put on the stack by an override is in place
    // for the messages of the steps below.
    PileMessagesRecensee();
    // Their module's start-up step stops the inherited start when no language module loads.
    HooksTraduction::Installer();
    TApplicationCommuneKorva::Initialiser();
    RecenserServicesGraphiques();
    // Comes last because its question to the user needs the message boxes and its exception ends
    // the start.
    VerifierDroitsEcriture();
}

void TApplicationCommuneGraphique::RecenserServicesGraphiques() {
    (void)Get<IDossierSpecial>();
    const Ref<IGestionGlobaleEvenements> evenements = Get<IGestionGlobaleEvenements>();
    FGestionSkin = Ref<IGestionSkin>(Creer<TGestionSkin>(evenements->GetGestionnaireInvocateurs()));
    // The skin manager is both held in FGestionSkin and registered here; Finaliser has to drop the
    // two.
    AjouterExtension(IGestionSkin::IID, FGestionSkin.Get());
    // No member keeps the image cache: it is reached through its IID, which is also how Finaliser
    // removes it.
    AjouterExtension(IGestionCacheImages::IID, Creer<TGestionCacheImages>(false, false));
    FHintMgr = Creer<THintManager>();
    // Also keeps hints shown without time limit.
    FHintMgr->Installer(Application);
    // The spell checker's start-up step has probed the platform's factory by now.
    if (RestrictionsApiWindows::Restrictions().SpellCheckerFactoryNonRecense)
        TSpellKorva::Init(Ref<IKorvaSpellChecker>(Creer<TWineKorvaSpellChecker>()));
    else
        TSpellKorva::Init(Ref<IKorvaSpellChecker>(Creer<TMSKorvaSpellChecker>()));
    Debug_BreakPoint::InstallerGestionAssertions();
    ImplAffichageCertificats::Installer();
}

// Tries the plain grant, then the forced one if the user agrees. A folder already writable returns
// without a question.
void TApplicationCommuneGraphique::VerifierDroitsEcriture() {
    const String dossier = Get<IDossierSpecial>()->GetDossier(kBaseDonneesCommunes, NDS_Societe,
                                                              kOptionCreerDossier, String());
    // The outcome of this unforced grant is not read; the write test on the next line decides.
    DroitsFichiers::DonnerControleTotalUtilisateurs(dossier, false);
    if (DossierAccessibleEnEcriture(dossier)) return;
    if (I_MessageSimple::MessageConfirmation(Format(RS_QuestionDroitsDossier, {dossier}),
                                             String()) == kReponseOui)
        CorrigerDroitsDossier(dossier);
    // Tested again whatever the answer: after a No the folder is normally still closed and this
    // throws, after a Yes only a correction that worked lets the start go on.
    if (!DossierAccessibleEnEcriture(dossier)) throw Exception(RS_DroitsInsuffisants);
}

bool TApplicationCommuneGraphique::DossierAccessibleEnEcriture(const String& ADossier) {
    return KtFile::RepertoireAccessibleEnEcriture(ADossier);
}

void TApplicationCommuneGraphique::CorrigerDroitsDossier(const String& ADossier) {
    DroitsFichiers::DonnerControleTotalUtilisateurs(ADossier, true);
}

void TApplicationCommuneGraphique::Finaliser() {
    ImplAffichageCertificats::Retirer();
    FGestionSkin = nullptr;
    SupprimerExtension(IGestionCacheImages::IID);
    SupprimerExtension(IGestionSkin::IID);
    // The handler is cleared before the manager is freed, or the application could call into a
    // destroyed object at the next hint.
    if (Application && FHintMgr) Application->OnShowHint = nullptr;
    FreeAndNil(FHintMgr);
    {
        // The program is closing: the dictionary read goes with the process.
        const plateforme::TDictionnairesGardesJusquALaFin gardes;
        // The braces limit the guard above to this one call; it ends before the rest of the
        // shutdown.
        TSpellKorva::SetNil();
    }
    I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(nullptr);
    FInstanciateurF11 = nullptr;
    TApplicationCommuneKorva::Finaliser();
    ImplGestionMessageSimpleSkin::RetirerPile();
    Debug_BreakPoint::RetirerGestionAssertions();
}

void TApplicationCommuneGraphique::TraiterMessageApplication(TMsg& AMessage, bool& ATraite) {
    TApplicationCommuneKorva::TraiterMessageApplication(AMessage, ATraite);
    // Key release rather than key press: holding F11 down repeats WM_KEYDOWN but gives a single
    // WM_KEYUP.
    if (AMessage.message != WM_KEYUP || AMessage.wParam != kToucheF11) return;
    if (!OptionsLibrairiesCourantes.EspionStructureKorva) return;
    if (!FInstanciateurF11)
        FInstanciateurF11 = I_InstanciateurFicheEspionStructureF11::CreerInstanciateur();
    // ATraite is only ever raised here, so a message the inherited method handled stays handled.
    // With no factory the reference stays null, the message goes on as unhandled, and the next F11
    // asks for the factory again.
    if (FInstanciateurF11 && FInstanciateurF11->AfficherEspionStructure()) ATraite = true;
}
