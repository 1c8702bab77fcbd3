/*
 * Works out the folders where the application keeps its data, and creates them on request. The
 * constructor settles the common and documents roots once; GetDossierNomme then adds the levels
 * one after the other: maker, module, name, version, country, sub-folder, instance. GetDossier
 * supplies the application kind as the name, and GetDossierInstance keeps its first result for
 * later calls.
 */
#include "application/ImplDossierSpecial.h"

#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/LigneDeCommande.h"
#include "foundation/system/CalculDossierSpecial.h"
#include "foundation/system/KtPath.h"
#include "platform/rtl/Dossiers.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Format.h"
#include "platform/system/EnvironnementProcessus.h"
#include "platform/system/SectionVersion.h"
#include "serialization/parameters/PersistanceParametresApplicatif.h"

KT_CHAINE_RESSOURCE(RS_CreationRepertoireImpossible_SS,
                    u"Impossible de créer le répertoire « %s » : %s");

KT_DEFINIR_CLASSE(TDossierSpecial, TObjetInterfacable, IDossierSpecial)

namespace {

// An ordinal beyond the table gives an empty code instead of reading past its end.
String CodePays(TypePaysDistribution APays) {
    return APays < CodesPaysDistribution.size() ? String(CodesPaysDistribution[APays]) : String();
}

String Ajouter(const String& AChemin, const String& AComposant) {
    return KtPath::CombinerChemin(AChemin, AComposant);
}

} // namespace

TDossierSpecial::TDossierSpecial(IInformationApplication* AInformationApplication,
                                 ISurchargeRepertoiresWindows* ASurcharge)
    : TObjetInterfacable(true), FInformationApplication(AInformationApplication) {
    // Must come before LireSurcharges, which fills the two roots; a root still empty after it
    // takes the computed default.
    if (ASurcharge) CalculDossierSpecial::EnregistrerSurcharges(ASurcharge);
    CalculDossierSpecial::LireSurcharges(FDossierCommun, FDossierDocuments);
    if (FDossierCommun.empty())
        FDossierCommun = CalculDossierSpecial::DossierDonneesCommunesMachine();
    if (FDossierDocuments.empty())
        FDossierDocuments = CalculDossierSpecial::DossierDocumentsUtilisateur();
}

TDossierSpecial::~TDossierSpecial() = default;

// Without an application description the name is empty.
String TDossierSpecial::GetDossier(int32_t ABase, TypeNiveauDossierSpecial ANiveau,
                                   uint8_t AOptions, const String& ASousDossier) {
    const String nom =
        FInformationApplication ? FInformationApplication->GetIdentifiantGenre() : String();
    return GetDossierNomme(nom, ABase, ANiveau, AOptions, ASousDossier);
}

String TDossierSpecial::GetDossierNomme(const String& ANom, int32_t ABase,
                                        TypeNiveauDossierSpecial ANiveau, uint8_t AOptions,
                                        const String& ASousDossier) {
    String chemin;
    // The common data below the machine root are the suite's; the other bases keep the
    // system's default rights.
    bool partage = false;
    // An unknown base leaves the path empty, which leads to the executable's folder below.
    switch (ABase) {
    case kBaseDonneesCommunes:
        chemin = FDossierCommun;
        partage = !chemin.empty();
        break;
    case kBaseDocuments:
        chemin = FDossierDocuments;
        break;
    // TMPDIR counts only as an absolute path; a relative one would make the folder depend on the
    // current directory.
    case kBaseTemporaire:
        // "C:\TEMP" of the original when the platform gives no temporary folder.
        if (!plateforme::LireVariableEnvironnement(u"TMPDIR", chemin) || chemin.empty() ||
            chemin[0] != u'/')
            chemin = u"/tmp";
        break;
    default:
        break;
    }
    Ref<IInformationApplication> info = FInformationApplication;
    // ANiveau and ANom play no part in this branch, but the country, sub-folder and instance
    // levels are still added after it.
    if (chemin.empty()) {
        // No base: the executable's folder, without the maker's tree.
        chemin = KtPath::DossierDe(plateforme::CheminExecutable());
    } else {
        chemin = Ajouter(chemin, u"KorvaTessaline");
        // NDS_Societe stops at the maker's folder and NDS_Produit at the module; the other levels
        // go on to the name. Without a description the module is skipped.
        if (ANiveau != NDS_Societe && info) chemin = Ajouter(chemin, info->GetNomModule());
        if (ANiveau != NDS_Societe && ANiveau != NDS_Produit) chemin = Ajouter(chemin, ANom);
        if (ANiveau == NDS_ApplicationCommun) chemin = Ajouter(chemin, u"TOUTES VERSIONS");
        // The year is added only when it differs from the first version number: 24-3 with year
        // 2024 gives "VERSION 24-3 (2024)", while 2024-3 gives just "VERSION 2024-3".
        if (ANiveau == NDS_AppliVersionnee && info) {
            const TypeVersion vmm = Version::VersionMajeureMineure(info->GetVersion());
            const String v = vmm.EnChaine(u"-");
            const String annee = info->GetAnnee();
            chemin = Ajouter(chemin, !annee.empty() && annee != UIntToStr(vmm.GetNumeroOuZero(0))
                                         ? Format(u"VERSION %s (%s)", {v, annee})
                                         : Format(u"VERSION %s", {v}));
        }
    }
    if ((AOptions & kOptionDossierPays) && info)
        chemin = Ajouter(chemin, CodePays(info->GetPays()));
    if (!ASousDossier.empty()) chemin = Ajouter(chemin, ASousDossier);
    String instance;
    // The instance named on the command line is the last level, after the sub-folder, so it
    // applies to every base and level. The name is checked before it enters the path.
    if (TLigneDeCommande::ValeurParam(u"instance", instance)) {
        TPersistanceParametresApplicatif::VerifierNomSimple(instance, u"instance");
        chemin = Ajouter(chemin, instance);
    }
    // The result ends with the delimiter, so callers can append a file name directly. The empty
    // test protects back().
    if (chemin.empty() || chemin.back() != KtPath::DelimiteurChemin)
        chemin += KtPath::DelimiteurChemin;
    // The suite's shared rights apply only when the common root was really used, not when the path
    // fell back to the executable's folder.
    const uint32_t droits =
        partage ? plateforme::kDroitsDossierPartageSuite : plateforme::kDroitsDossierSelonMasque;
    // Without kOptionCreerDossier the returned folder may not exist. With it, a failure raises
    // with the path and the system's message.
    if ((AOptions & kOptionCreerDossier) && !plateforme::CreerDossiers(chemin, droits, droits))
        throw Exception(Format(RS_CreationRepertoireImpossible_SS,
                               {chemin, plateforme::MessageDerniereErreur()}));
    return chemin;
}

// Computed and created at the first call, then kept. Product 8, or no description, gets a folder
// without version or country; the others get one per version and country. If the creation raises,
// nothing is kept and the next call tries again.
String TDossierSpecial::GetDossierInstance() {
    if (FDossierInstance.empty()) {
        if (!FInformationApplication || FInformationApplication->GetProduit() == PKT_Produit8)
            FDossierInstance =
                GetDossier(kBaseDonneesCommunes, NDS_Application, kOptionCreerDossier, String());
        else
            FDossierInstance = GetDossier(kBaseDonneesCommunes, NDS_AppliVersionnee,
                                          kOptionCreerDossier | kOptionDossierPays, String());
    }
    return FDossierInstance;
}

// Replaces the kept folder even when its creation fails and False is returned. The path is stored
// as given, without a delimiter being added, and an empty one makes GetDossierInstance compute it
// again.
bool TDossierSpecial::SetDossierInstance(const String& ADossier) {
    FDossierInstance = ADossier;
    return plateforme::CreerDossiers(ADossier);
}
