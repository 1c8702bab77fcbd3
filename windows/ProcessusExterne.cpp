#include "windows/ProcessusExterne.h"

#include "foundation/system/KtTickCount.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/system/InfosFichier.h"
#include "platform/system/Processus.h"
#include "windows/I_Handle.h"

#include <limits>
#include <memory>
#include <vector>

KT_CHAINE_RESSOURCE(RS_LancementImpossible_SDS, u"Impossible de lancer %0:s (%1:d - %2:s).");

KT_DEFINIR_CLASSE(TConditionAttenteFinProcessus, TObjetInterfacable, IConditionAttenteFinProcessus,
                  IConditionFinDAttente)

TConditionAttenteFinProcessus::TConditionAttenteFinProcessus(IHandle* AProcessus, int32_t ADelai)
    : TObjetInterfacable(true), FProcessus(AProcessus),
      FEcheance(ADelai > 0 ? KtTickCount::TickCount() + static_cast<uint64_t>(ADelai)
                           : std::numeric_limits<uint64_t>::max()) {}

bool TConditionAttenteFinProcessus::EstVerifiee(bool AArret) {
    if (FTermine) return true;
    plateforme::HANDLE h = FProcessus ? FProcessus->Handle() : plateforme::INVALID_HANDLE_VALUE;
    uint32_t code = plateforme::STILL_ACTIVE;
    // A handle that cannot be read any more ends the wait rather than spinning until the
    // deadline.
    if (!plateforme::CodeSortieProcessus(h, code)) code = plateforme::GetLastError();
    if (code != plateforme::STILL_ACTIVE) {
        FCodeSortie = code;
        FTermine = true;
    } else if (AArret) {
        FInterrompu = true;
        FTermine = true;
        plateforme::TerminerProcessus(h, 0);
    } else if (FEcheance != std::numeric_limits<uint64_t>::max() &&
               FEcheance < KtTickCount::TickCount()) {
        FDelaiDepasse = true;
        FCodeSortie = CodeSortieDelaiDepasse;
        FTermine = true;
        plateforme::TerminerProcessus(h, CodeSortieDelaiDepasse);
    }
    return FTermine;
}

bool TConditionAttenteFinProcessus::EstAtteinte(bool AArretApplication, bool) {
    return EstVerifiee(AArretApplication);
}

uint64_t TConditionAttenteFinProcessus::Resultat() {
    return uint64_t{FCodeSortie} | (uint64_t{FDelaiDepasse ? 1u : 0u} << 32) |
           (uint64_t{FInterrompu ? 1u : 0u} << 40);
}

namespace ProcessusExterne {

namespace {

constexpr int32_t SW_HIDE = 0;

bool EstUrl(const String& s) {
    return s.find(u"://") != String::npos || s.rfind(u"mailto:", 0) == 0;
}

// The process that the shell would start for the file and the verb, or
// INVALID_HANDLE_VALUE with the last error set.
plateforme::HANDLE Demarrer(const String& AFichier, const String& AParametres,
                            const String& ADossier, const String& AVerbe, bool AAvecParametres,
                            bool ACache) {
    const String verbe = plateforme::MajusculesAscii(AVerbe);
    const auto ouvreur = [&](const String& ACible) {
        return plateforme::LancerProcessus(plateforme::DeUtf8(plateforme::ProgrammeOuvreurBureau()),
                                           {ACible}, ADossier, ACache);
    };
    if (!verbe.empty() && verbe != u"OPEN" && verbe != u"RUNAS" && verbe != u"EXPLORE") {
        plateforme::SetLastError(plateforme::ERROR_NOT_SUPPORTED);
        return plateforme::INVALID_HANDLE_VALUE;
    }
    if (AFichier.empty()) {
        plateforme::SetLastError(plateforme::ERROR_FILE_NOT_FOUND);
        return plateforme::INVALID_HANDLE_VALUE;
    }
    if (EstUrl(AFichier)) {
        // Only web and mail addresses go to the desktop: another scheme could start anything.
        if (!plateforme::AdresseOuvrableParBureau(AFichier)) {
            plateforme::SetLastError(plateforme::ERROR_ACCESS_DENIED);
            return plateforme::INVALID_HANDLE_VALUE;
        }
        return ouvreur(AFichier);
    }
    plateforme::TInfosFichier infos;
    const bool existe = plateforme::LireInfosFichier(AFichier, infos);
    if (verbe == u"EXPLORE") {
        if (!existe || !infos.EstDossier) {
            plateforme::SetLastError(existe ? plateforme::ERROR_DIRECTORY
                                            : plateforme::ERROR_PATH_NOT_FOUND);
            return plateforme::INVALID_HANDLE_VALUE;
        }
        return ouvreur(AFichier);
    }
    // A bare name that is no file here is a program of the PATH, as the shell finds one.
    if ((existe && !infos.EstDossier && plateforme::EstExecutable(AFichier)) ||
        (!existe && AFichier.find(u'/') == String::npos)) {
        const std::vector<String> mots = AAvecParametres
                                             ? plateforme::DecouperLigneDeCommande(AParametres)
                                             : std::vector<String>{};
        return plateforme::LancerProcessus(AFichier, mots, ADossier, ACache);
    }
    if (!existe) {
        plateforme::SetLastError(plateforme::ERROR_FILE_NOT_FOUND);
        return plateforme::INVALID_HANDLE_VALUE;
    }
    return ouvreur(AFichier);
}

[[noreturn]] void LeverLancementImpossible(const String& AFichier, uint32_t ACode) {
    throw Exception(Format(RS_LancementImpossible_SDS, {AFichier, static_cast<int32_t>(ACode),
                                                        plateforme::SysErrorMessage(ACode)}));
}

} // namespace

bool LancerShellExecute(const String& AFichier, const String& AParametres, const String& ADossier,
                        const String& AVerbe, bool AAvecParametres, int32_t AAffichage,
                        bool ALeverException, TWinControl*, IHandle* AHandleProcessus) {
    plateforme::HANDLE h =
        Demarrer(AFichier, AParametres, ADossier, AVerbe, AAvecParametres, AAffichage == SW_HIDE);
    if (h == plateforme::INVALID_HANDLE_VALUE) {
        if (ALeverException) LeverLancementImpossible(AFichier, plateforme::GetLastError());
        return false;
    }
    // Without a receiver the process goes on alone; it is reaped when it ends.
    if (AHandleProcessus)
        AHandleProcessus->SetHandle(h);
    else
        plateforme::CloseHandle(h);
    return true;
}

bool LancerEtAttendre(const String& AFichier, const String& AParametres, const String& ADossier,
                      const String& AVerbe, bool AAvecParametres, int32_t AAffichage,
                      bool ALeverException, TWinControl* AFenetre, uint32_t& ACodeSortie,
                      IAttente* AAttente, int32_t ADelai) {
    ACodeSortie = 0;
    struct TFenetresDesactivees {
        IAttente* Attente;
        void* Fenetres;
        ~TFenetresDesactivees() {
            if (Attente) Attente->ReactiverFenetres(Fenetres);
        }
    } fenetres{AAttente, AAttente ? AAttente->DesactiverFenetres() : nullptr};

    Ref<IHandle> processus = I_Handle::CreerObjHandle(plateforme::INVALID_HANDLE_VALUE);
    if (!LancerShellExecute(AFichier, AParametres, ADossier, AVerbe, AAvecParametres, AAffichage,
                            ALeverException, AFenetre, processus.Get()))
        return false;

    if (AAttente) {
        Ref<IConditionAttenteFinProcessus> condition(
            Creer<TConditionAttenteFinProcessus>(processus.Get(), ADelai));
        AAttente->Attendre(condition.Get(), 1000);
        const uint64_t resultat = condition->Resultat();
        if ((resultat >> 40) & 0xFF) {
            std::unique_ptr<EAbort> arret(CreerExceptionArretApplication());
            arret->Lever();
        }
        ACodeSortie = static_cast<uint32_t>(resultat);
        return ((resultat >> 32) & 0xFF) == 0;
    }

    const uint32_t attente = plateforme::AttendreProcessus(
        processus->Handle(), ADelai > 0 ? static_cast<uint32_t>(ADelai) : plateforme::INFINITE);
    if (attente != plateforme::WAIT_OBJECT_0) {
        plateforme::TerminerProcessus(processus->Handle(), CodeSortieDelaiDepasse);
        ACodeSortie = CodeSortieDelaiDepasse;
        return false;
    }
    plateforme::CodeSortieProcessus(processus->Handle(), ACodeSortie);
    return true;
}

void AfficherDansExplorateur(const String& AChemin) {
    // The folder itself when the path has no file-name part.
    if (!AChemin.empty() && (AChemin.back() == u'/' || AChemin.back() == u'\\')) {
        String dossier = AChemin;
        if (dossier.back() == u'\\') dossier.back() = u'/';
        LancerShellExecute(dossier, u"", u"", u"explore", false, 5, true, nullptr, nullptr);
        return;
    }
    if (!plateforme::AfficherDansGestionnaireFichiers(AChemin))
        LeverLancementImpossible(AChemin, plateforme::ERROR_FILE_NOT_FOUND);
}

} // namespace ProcessusExterne
