/*
 * Deletes folder trees, probes folders for write access and starts programs or the desktop's
 * opener, keeping no state between calls. SupprimerRepertoire and SupprimerContenuRepertoire call
 * each other, one level of recursion per nested folder, and failed deletions travel back up as
 * false. ExecuterShell sorts its target into URL, folder, executable or document, then starts the
 * matching program detached through Lancer.
 */
#include "foundation/text/KtFile.h"

#include "foundation/system/KtPath.h"
#include "foundation/text/KtFactoryGUID.h"
#include "platform/rtl/Dossiers.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/system/EnvironnementProcessus.h"
#include "platform/system/InfosFichier.h"
#include "platform/system/Processus.h"

#include <string>
#include <vector>

namespace KtFile {

namespace {

const Char* const kNiFichierNiDossier = u"Le chemin n'est ni un fichier ni un dossier : ";

} // namespace

bool CreerRepertoire(const String& ARepertoire) {
    return !ARepertoire.empty() && plateforme::CreerDossiers(ARepertoire);
}

bool SupprimerRepertoire(const String& ARepertoire, bool AAvecContenu) {
    bool contenu = true;
    if (AAvecContenu) contenu = SupprimerContenuRepertoire(ARepertoire, u"*.*");
    // Tried even when some content stayed. Without AAvecContenu, contenu keeps its initial true
    // and this removal alone decides the result.
    const bool supprime = plateforme::SupprimerEntree(ARepertoire);
    return supprime && contenu;
}

bool SupprimerContenuRepertoire(const String& ARepertoire, const String& AMasque) {
    bool tout = true;
    for (const String& nom : plateforme::NomsDansDossier(ARepertoire, AMasque)) {
        const String chemin = KtPath::CombinerChemin(ARepertoire, nom, true);
        plateforme::TInfosFichier infos;
        // An entry that can't be read ends the whole walk, through all the recursive levels, and
        // leaves the later entries in place; a failed deletion only turns the result false and the
        // loop goes on.
        if (!plateforme::LireInfosFichier(chemin, infos, false))
            throw Exception(kNiFichierNiDossier + chemin);
        if (infos.EstDossier) {
            // The owner's rights, so that a read-only folder can be listed and emptied.
            plateforme::FixerDroitsFichier(chemin, infos.Droits | plateforme::kDroitsProprietaire);
            if (!SupprimerRepertoire(chemin, true)) tout = false;
        } else {
            // A link goes as a link: its target is never touched.
            if (!infos.EstLien)
                plateforme::FixerDroitsFichier(chemin,
                                               infos.Droits | plateforme::kEcritureProprietaire);
            if (!plateforme::SupprimerEntree(chemin)) tout = false;
        }
    }
    return tout;
}

bool RepertoireAccessibleEnEcriture(const String& ARepertoire) {
    try {
        // The GUID name keeps the probe clear of existing files, and the inner block closes the
        // stream before the deletion.
        const String chemin = KtPath::CombinerChemin(ARepertoire, TKtFactoryGUID::CreateGUID());
        { TFileStream fichier(chemin, fmCreate | fmExclusive | fmShareDenyWrite); }
        return plateforme::SupprimerEntree(chemin);
    } catch (...) {
        return false;
    }
}

} // namespace KtFile

namespace {

// A command line's words, split by the same rules as every other command line of ours.
std::vector<std::string> Mots(const String& parametres) {
    std::vector<std::string> mots;
    for (const String& mot : plateforme::DecouperLigneDeCommande(parametres))
        mots.push_back(plateforme::EnUtf8(mot));
    return mots;
}

bool Lancer(const std::string& programme, const std::vector<std::string>& arguments,
            const std::string& dossier, bool cache) {
    return plateforme::LancerProgrammeDetache(programme, arguments, dossier, cache);
}

bool EstUrl(const String& s) {
    // The second test looks at position 0 only: "mailto:a" passes, "x mailto:a" doesn't. It is
    // case-sensitive.
    return s.find(u"://") != String::npos || s.rfind(u"mailto:", 0) == 0;
}

} // namespace

bool ExecuterShell(const String& AFichier, const String& AVerbe, const String& AParametres,
                   const String& ARepertoire, bool ACache) {
    try {
        const String verbe = plateforme::MajusculesAscii(AVerbe);
        // Compared in upper case, so "Open" passes; "print" is refused before the target is looked
        // at.
        if (!verbe.empty() && verbe != u"OPEN" && verbe != u"EXPLORE") return false;
        const std::string fichier = plateforme::EnUtf8(AFichier);
        const std::string dossier = plateforme::EnUtf8(ARepertoire);
        // Tested before the file lookup, which needs an entry on disk. The verb no longer counts
        // here, so "explore" with a URL opens it too.
        if (EstUrl(AFichier)) return Lancer(plateforme::ProgrammeOuvreurBureau(), {fichier}, dossier, ACache);
        plateforme::TInfosFichier infos;
        if (fichier.empty() || !plateforme::LireInfosFichier(AFichier, infos)) return false;
        if (verbe == u"EXPLORE") {
            if (!infos.EstDossier) return false;
            return Lancer(plateforme::ProgrammeOuvreurBureau(), {fichier}, dossier, ACache);
        }
        // The one branch that uses AParametres. With the current folder "/srv", "bin/outil" starts
        // as "/srv/bin/outil".
        if (plateforme::EstExecutable(AFichier)) {
            // Absolute: the program is this file, neither one found in PATH nor one beside
            // the working folder.
            const std::string programme =
                fichier[0] == '/'
                    ? fichier
                    : plateforme::EnUtf8(plateforme::DossierCourant()) + "/" + fichier;
            return Lancer(programme, Mots(AParametres), dossier, ACache);
        }
        // Documents and non-executable entries end here, folders under "open" included.
        return Lancer(plateforme::ProgrammeOuvreurBureau(), {fichier}, dossier, ACache);
    } catch (...) {
        return false;
    }
}
