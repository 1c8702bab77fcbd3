/*
 * Turns the two update attempts into a dialogue: settle the target, check that the program may be
 * stopped, ask, then download and install. TelechargerEtInstaller is reached only after a Yes and
 * lets exceptions through to its caller, which shows them. Questions and messages pass through
 * Confirmer and Informer, which read the stop state at each call because it can change during an
 * attempt. AAutomatique separates an attempt made by the program from a search by the user and,
 * together with MajDemarrage, decides how much is said.
 */
#include "administration/maj/ImplClientSvcMajGraphique.h"

#include "application/I_MessageSimple.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

KT_CHAINE_RESSOURCE(RS_VersionPlusRecenteDisponible,
                    u"Une version plus récente est disponible. Voulez-vous l'installer ?");
KT_CHAINE_RESSOURCE(RS_TelechargerEtInstaller,
                    u"Voulez-vous télécharger et installer une version plus récente ?");
KT_CHAINE_RESSOURCE(RS_LanceePlusieursFois_S,
                    u"%s est lancé plusieurs fois. Acceptez-vous l'arrêt des autres processus "
                    u"pour mise à jour ?");
KT_CHAINE_RESSOURCE(RS_DejaDerniereVersion, u"Vous disposez déjà de la dernière version.");
KT_CHAINE_RESSOURCE(RS_VersionNePermetPasConnexion,
                    u"Cette version ne vous permet pas de vous connecter.");

KT_DEFINIR_CLASSE(TClientSvcMajGraphique, TClientSvcMaj)

bool TClientSvcMajGraphique::Confirmer(const String& AMessage) {
    // False covers both a No and a stop under way; the callers skip the installation in either
    // case.
    if (FClientBasNiveau->ArretPourMajEnCours()) return false;
    return I_MessageSimple::MessageConfirmation(AMessage, String()) == 6;
}

void TClientSvcMajGraphique::Informer(const String& AMessage) {
    if (!FClientBasNiveau->ArretPourMajEnCours()) I_MessageSimple::MessageSansTitre(AMessage);
}

void TClientSvcMajGraphique::TelechargerEtInstaller(const TypeVersion& AVersion, bool ADisponible) {
    if (!ADisponible) FClientBasNiveau->TelechargerVersion(AVersion);
    // Counted after the download, just before the installation: a refusal here leaves the version
    // downloaded but not installed, and is not an error.
    if (FClientBasNiveau->NombreAutresClientsDeMemeExecutable() != 0) {
        const Ref<IInformationApplication> info = FClientBasNiveau->GetInformationApplication();
        const String nom = info ? info->GetNomProduit() : String();
        if (!Confirmer(Format(RS_LanceePlusieursFois_S, {nom}))) return;
    }
    FClientBasNiveau->InstallerVersion(AVersion);
}

namespace {

TypeVersion VersionApplication(IClientBasNiveauSvcMaj* AClient) {
    const Ref<IInformationApplication> info = AClient->GetInformationApplication();
    // Without application information, a default TypeVersion stands as the current version in the
    // comparisons.
    return info ? info->GetVersion() : TypeVersion();
}

String Proposition(bool ADisponible) {
    return ADisponible ? RS_VersionPlusRecenteDisponible.Texte()
                       : RS_TelechargerEtInstaller.Texte();
}

} // namespace

bool TClientSvcMajGraphique::MettreAJourDerniereVersion(bool AAutomatique) {
    const TypeVersion actuelle = VersionApplication(FClientBasNiveau.Get());
    TypeVersion derniere;
    try {
        derniere = FClientBasNiveau->ChercherDerniereVersion(!AAutomatique);
        FClientBasNiveau->SetDerniereVersion(derniere);
    } catch (const EAbort&) {
        return false;
    } catch (const Exception& e) {
        if (!AAutomatique) Informer(e.Message);
        return false;
    }
    // The latest version is already recorded at this point, so an automatic attempt without
    // MajDemarrage ends with that record and no question.
    if (AAutomatique && !FClientBasNiveau->GetParam().MajDemarrage) return Terminer();
    if (derniere > actuelle) {
        try {
            const bool disponible = FClientBasNiveau->VersionDisponible(derniere);
            String raison;
            // Thrown to reach the handler below, which shows the reason like any other failure.
            if (!FClientBasNiveau->ArretPossiblePourMaj(raison)) throw Exception(raison);
            if (Confirmer(Proposition(disponible))) TelechargerEtInstaller(derniere, disponible);
        } catch (const EAbort&) {
        } catch (const Exception& e) {
            Informer(e.Message);
        }
        // Reached after a refusal, an installation or a failure alike.
        return Terminer();
    }
    if (!AAutomatique) Informer(RS_DejaDerniereVersion.Texte());
    return Terminer();
}

bool TClientSvcMajGraphique::MettreAJourVersion(const TypeVersion& AVersion,
                                                bool AVersionActuelleCompatible,
                                                bool AAutomatique) {
    const TypeVersion cible = VersionCible(AVersion, AAutomatique);
    const TypeVersion actuelle = VersionApplication(FClientBasNiveau.Get());
    // The target must be strictly newer, and a special build and an ordinary one never replace
    // each other, however high the target. The scheduled update is then forbidden, where Terminer
    // would allow it.
    if (!(cible > actuelle) ||
        TypeVersion::EstBuildSpecial(actuelle) != TypeVersion::EstBuildSpecial(AVersion)) {
        FClientBasNiveau->SetMajProgrammeeAutorisee(false);
        if (!AAutomatique) Informer(RS_DejaDerniereVersion.Texte());
        return false;
    }
    const bool silencieux = AAutomatique && !FClientBasNiveau->GetParam().MajDemarrage;
    bool disponible = false;
    try {
        disponible = FClientBasNiveau->VersionDisponible(cible);
        String raison;
        if (!FClientBasNiveau->ArretPossiblePourMaj(raison)) throw Exception(raison);
    } catch (const EAbort&) {
        return false;
    } catch (const Exception& e) {
        if (!silencieux) Informer(e.Message);
        return false;
    }
    const String message = Proposition(disponible);
    // An incompatible version is worth a question even in a silent attempt, since the user cannot
    // connect with it.
    if (!AVersionActuelleCompatible) {
        if (!Confirmer(RS_VersionNePermetPasConnexion.Texte() + u"\r\n" + message)) return false;
    } else {
        // A compatible version can wait: an automatic attempt asks only when MajDemarrage is set
        // and the target is already available.
        if (silencieux || (AAutomatique && !disponible)) return false;
        if (!Confirmer(message)) return false;
    }
    try {
        TelechargerEtInstaller(cible, disponible);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        Informer(e.Message);
    }
    return Terminer();
}
