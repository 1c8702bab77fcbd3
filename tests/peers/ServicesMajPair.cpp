/*
 * Plays the automatic-update service with canned answers: steering lines set what it will say, and
 * the console's calls are recorded rather than carried out. One TEtatMajPair, owned by the group
 * and shared by reference with the service objects it creates, holds both the answers and the
 * records, so the group must outlive those objects. Service methods go through Appeler, which logs
 * the call's name and then tells the peer. No real search, download or installation takes place,
 * and none of these calls changes the answer of another, except that SetParam and
 * SetMeilleureVersion store what they are given.
 */
#include "tests/peers/ServicesMajPair.h"

#include "communication/InterlocuteurServiceCommunication.h"
#include "communication/ServiceInvocable.h"
#include "foundation/declarations/ServiceASConfigMaj.h"
#include "tests/peers/LignesPilotagePair.h"
#include "tests/peers/ProtocolePairServeur.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace pair_serveur;

namespace {

struct TEtatMajPair {
    // By default the update is automatic at a fixed time, 180 minutes after midnight, that is
    // 03:00, with no update at start-up.
    TypeParamClientSvcMaj Param{{osmMajAutomatique, osmMajHeureFixe}, 180, false};
    bool Connecte = true;
    TypeVersion Meilleure;
    // Kept apart from Meilleure: a search returns this version without making it the best one,
    // which takes SetMeilleureVersion or a "maj meilleure" line.
    TypeVersion Derniere;
    bool Disponible = false;
    bool Internet = true;
    int32_t Autres = 0;
    bool ArretPossible = true;
    String RaisonRefus;
    bool Absent = false;
    std::vector<std::string> Appels;
    std::vector<std::string> Telecharges;
    std::vector<std::string> Installes;
};

std::string EnTexte(const TypeVersion& AVersion) {
    return plateforme::EnUtf8(AVersion.EnChaine());
}

// The words come out in the order of the table below, whatever order they were given in:
// "derniere,auto" reads back as "auto,derniere". An empty set gives "-", the same mark that
// OptionsDepuisTexte accepts.
std::string OptionsEnTexte(const TypeOptionsSvcMaj& AOptions) {
    std::string r;
    const std::pair<TypeOptionSvcMaj, const char*> noms[] = {{osmMajAutomatique, "auto"},
                                                             {osmMajHeureFixe, "heurefixe"},
                                                             {osmDerniereVersion, "derniere"}};
    for (const auto& [option, nom] : noms)
        if (AOptions.Contient(option)) r += (r.empty() ? "" : ",") + std::string(nom);
    return r.empty() ? "-" : r;
}

// The result is cleared first and filled word by word, so after a false it may hold the options
// read before the bad word. A caller should pass a temporary and keep it only on true, as "maj
// param" does.
bool OptionsDepuisTexte(const std::string& ATexte, TypeOptionsSvcMaj& AOptions) {
    AOptions = {};
    if (ATexte == "-") return true;
    size_t debut = 0;
    // The test is <= so that an empty last word is still seen and refused. "auto," has size 5:
    // after "auto" the start is 5, one more turn reads an empty word, and the result is false. For
    // "auto" the start becomes 5 against a size of 4 and the loop ends. An empty text is refused
    // in the same way, which leaves "-" as the only way to write no option.
    while (debut <= ATexte.size()) {
        // With no further comma, find gives npos, and the minimum brings it back to the end of the
        // text.
        const size_t fin = std::min(ATexte.find(',', debut), ATexte.size());
        const std::string mot = ATexte.substr(debut, fin - debut);
        if (mot == "auto")
            AOptions.Inclure(osmMajAutomatique);
        else if (mot == "heurefixe")
            AOptions.Inclure(osmMajHeureFixe);
        else if (mot == "derniere")
            AOptions.Inclure(osmDerniereVersion);
        else
            return false;
        debut = fin + 1;
    }
    return true;
}

class TServiceConfigMajPair : public TServiceInvocable, public virtual IServiceASConfigMaj {
    KT_CLASSE(TServiceConfigMajPair, TServiceInvocable)
public:
    TServiceConfigMajPair(TInterlocuteurServiceCommunication* AObjet, TEtatMajPair* AEtat,
                          int32_t AOptions, TAppelPair AAppeler)
        : TServiceInvocable(AObjet->GetListeProxies()), FEtat(*AEtat), FOptions(AOptions),
          FAppeler(std::move(AAppeler)) {}

    void GetInformations(TypeParamClientSvcMaj& AParam, bool& AConnecte,
                         TypeVersion& AMeilleureVersion) override {
        Appeler("GetInformations");
        AParam = FEtat.Param;
        AConnecte = FEtat.Connecte;
        AMeilleureVersion = FEtat.Meilleure;
    }
    void SetParam(const TypeParamClientSvcMaj& AParam) override {
        Appeler("SetParam");
        FEtat.Param = AParam;
    }
    void SetMeilleureVersion(const TypeVersion& AVersion) override {
        Appeler("SetMeilleureVersion");
        FEtat.Meilleure = AVersion;
    }
    void ChercherDerniereVersionEx(bool, TypeVersion& AVersion) override {
        Appeler("ChercherDerniereVersionEx");
        AVersion = FEtat.Derniere;
    }
    // The version asked about is ignored: the answer is the steered flag, and TelechargerVersion
    // does not turn it on. A test that needs the version to become available sends "maj disponible
    // 1".
    bool VersionDisponible(const TypeVersion&) override {
        Appeler("VersionDisponible");
        return FEtat.Disponible;
    }
    void TelechargerVersion(const TypeVersion& AVersion) override {
        Appeler("TelechargerVersion");
        FEtat.Telecharges.push_back(EnTexte(AVersion));
    }
    int32_t NombreAutresClientsDeMemeExecutable() override {
        Appeler("NombreAutresClientsDeMemeExecutable");
        return FEtat.Autres;
    }
    // Only the version's text is recorded, in call order and with duplicates kept; availability is
    // not checked first.
    void InstallerVersion(const TypeVersion& AVersion) override {
        Appeler("InstallerVersion");
        FEtat.Installes.push_back(EnTexte(AVersion));
    }
    bool ServiceTelechargementAccessible() override {
        Appeler("ServiceTelechargementAccessible");
        return FEtat.Internet;
    }
    bool DroitDEcrireDans(String) override {
        Appeler("DroitDEcrireDans");
        return true;
    }
    String GetJournal(std::span<const String>, int32_t) override {
        Appeler("GetJournal");
        return String();
    }
    // The reason is filled in even when the stop is accepted, so the caller must go by the result
    // and not by whether the text is empty.
    bool ArretPossiblePourDemandeMaj(String& ARaisonRefus) override {
        Appeler("ArretPossiblePourDemandeMaj");
        ARaisonRefus = FEtat.RaisonRefus;
        return FEtat.ArretPossible;
    }
    void Demarrer() override { Appeler("Demarrer"); }
    void AttendreConnexionServiceMaj() override { Appeler("AttendreConnexionServiceMaj"); }
    // Answers that no update is scheduled, yet still fills the outputs with fixed values and the
    // best version. The application kind is the exception: its parameter is unnamed, and the
    // caller's variable keeps its value.
    bool MajProgrammee(TypeProduitKorvaTessaline& AProduit, TypeGenreApplicationKorva&,
                       TypeVersion& AVersion, int32_t& ANbSecondesAvantMaj,
                       TypeNatureDelaiAvantMaj& ANatureDelai) override {
        Appeler("MajProgrammee");
        AProduit = PKT_Vellary;
        AVersion = FEtat.Meilleure;
        ANbSecondesAvantMaj = 0;
        ANatureDelai = ndmDelaiCourt;
        return false;
    }

protected:
    void DeclarerProxies() override {
        AjouterProxy(CreerProxy<IServiceASConfigMaj>(TYPE_CLIENT_TOUS, FOptions).Get());
    }

private:
    // The name is logged before the peer is told, so the call appears in "majappels" even if
    // FAppeler throws. FAppeler may be empty, in which case the call is only logged.
    void Appeler(const char* AMethode) {
        FEtat.Appels.emplace_back(AMethode);
        if (FAppeler) FAppeler(AMethode);
    }

    TEtatMajPair& FEtat;
    int32_t FOptions;
    TAppelPair FAppeler;
};

class TGroupeMajPair : public TGroupeServicesPair {
public:
    void Offrir(TInterlocuteurServiceCommunication* AObjet, int32_t AOptions,
                const TAppelPair& AAppeler) override {
        // Absent is looked at when services are offered, so setting it later does not withdraw a
        // service already created.
        if (!FEtat.Absent) Creer<TServiceConfigMajPair>(AObjet, &FEtat, AOptions, AAppeler);
    }

    bool Traiter(const std::string& ACommande, const std::vector<std::string>& AMots,
                 const std::string& AReste, std::string& AReponse) override {
        if (ACommande != "maj") return false;
        // Has to be stored before the first possible Refuser, which quotes it in its answer.
        FLigne = AReste;
        if (AMots.empty()) return Refuser(AReponse);
        const std::string& quoi = AMots[0];
        // Like Refuser, this helper returns true in both cases, so Traiter can return its result
        // directly: true means the line was taken, and only AReponse tells a refusal. A bad value
        // leaves the flag as it was.
        const auto booleen = [&](bool& AValeur) {
            if (AMots.size() < 2 || (AMots[1] != "0" && AMots[1] != "1")) return Refuser(AReponse);
            AValeur = AMots[1] == "1";
            return true;
        };
        const auto version = [&](TypeVersion& AValeur) {
            if (AMots.size() != 2 ||
                !TypeVersion::TryDepuisChaine(plateforme::DeUtf8(AMots[1]), AValeur))
                return Refuser(AReponse);
            return true;
        };
        if (quoi == "param") {
            // Read into a local and copied to the state only once the three values are accepted,
            // so a refused line never leaves half-changed settings.
            TypeParamClientSvcMaj p;
            if (AMots.size() != 4 || !OptionsDepuisTexte(AMots[1], p.OptionsMaj) ||
                (AMots[3] != "0" && AMots[3] != "1"))
                return Refuser(AReponse);
            try {
                // std::stoi throws when the text does not begin with a number or the number
                // overflows; catching it turns a bad steering line into an "invalide" answer.
                p.HeureMaj = std::stoi(AMots[2]);
            } catch (const std::exception&) {
                return Refuser(AReponse);
            }
            p.MajDemarrage = AMots[3] == "1";
            FEtat.Param = p;
            return true;
        }
        if (quoi == "connecte") return booleen(FEtat.Connecte);
        if (quoi == "disponible") return booleen(FEtat.Disponible);
        if (quoi == "internet") return booleen(FEtat.Internet);
        if (quoi == "meilleure") return version(FEtat.Meilleure);
        if (quoi == "derniere") return version(FEtat.Derniere);
        if (quoi == "autres") {
            if (AMots.size() != 2) return Refuser(AReponse);
            try {
                // If the conversion throws, the assignment does not happen and the former count
                // stays.
                FEtat.Autres = std::stoi(AMots[1]);
            } catch (const std::exception&) {
                return Refuser(AReponse);
            }
            return true;
        }
        if (quoi == "arret") {
            // The reason is rewritten with the flag on each valid line, so one given earlier does
            // not linger. It is taken from the raw rest of the line, since AMots would have split
            // it into words.
            if (AMots.size() < 2 || (AMots[1] != "0" && AMots[1] != "1")) return Refuser(AReponse);
            FEtat.ArretPossible = AMots[1] == "1";
            // The reason: the text after "arret 0 ".
            FEtat.RaisonRefus = plateforme::DeUtf8(ValeurApres(AReste, "arret " + AMots[1]));
            return true;
        }
        if (quoi == "absent") {
            // No steering line sets this back to false: once absent, the service stays so for the
            // life of the group.
            FEtat.Absent = true;
            return true;
        }
        return Refuser(AReponse);
    }

    void Etat(std::vector<std::pair<std::string, std::string>>& APaires) const override {
        // Settings and the best version show their current value, whether steered or sent by the
        // console, while the last three lists grow with the calls and are not emptied by any line.
        // The steered answers such as "connecte" or "internet" are not read back.
        APaires.emplace_back("majoptions", OptionsEnTexte(FEtat.Param.OptionsMaj));
        APaires.emplace_back("majheure", std::to_string(FEtat.Param.HeureMaj));
        APaires.emplace_back("majdemarrage", FEtat.Param.MajDemarrage ? "1" : "0");
        APaires.emplace_back("majmeilleure", EnTexte(FEtat.Meilleure));
        APaires.emplace_back("majappels", JoindreListe(FEtat.Appels));
        APaires.emplace_back("majtelecharge", JoindreListe(FEtat.Telecharges));
        APaires.emplace_back("majinstalle", JoindreListe(FEtat.Installes));
    }

private:
    // Returns true although the line is bad, because the result of Traiter means "this line was
    // mine"; a false would disown a "maj" line.
    bool Refuser(std::string& AReponse) const {
        AReponse = "invalide maj " + FLigne;
        return true;
    }

    TEtatMajPair FEtat;
    std::string FLigne;
};

} // namespace

KT_DEFINIR_CLASSE(TServiceConfigMajPair, TServiceInvocable, IServiceASConfigMaj)

namespace pair_serveur {

// Each group starts with its own fresh state, so nothing recorded or steered carries over from one
// to another.
std::unique_ptr<TGroupeServicesPair> CreerGroupeMajPair() {
    return std::make_unique<TGroupeMajPair>();
}

} // namespace pair_serveur
