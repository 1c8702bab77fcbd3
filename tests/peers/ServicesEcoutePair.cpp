/*
 * Plays the HTTP listening service as a plain store of settings: the console's setters and the
 * "ecoute" steering lines write to one TEtatEcoute, which GetInfos hands back whole and Etat
 * reports in part. The group owns that state and the service objects it creates refer to it, so
 * the group must outlive them. Nothing is derived when a setting changes; a test that wants a new
 * computed address or a start-up error has to steer it. Service methods announce themselves
 * through FAppeler before touching the state.
 */
#include "tests/peers/ServicesEcoutePair.h"

#include "communication/InterlocuteurServiceCommunication.h"
#include "communication/ServiceInvocable.h"
#include "foundation/declarations/ServiceASAdminEcouteHttp.h"
#include "platform/rtl/Conversions.h"
#include "tests/peers/LignesPilotagePair.h"

#include <cstdlib>

namespace {

struct TEtatEcoute {
    // These values are matched to fields by position, so their order must follow the declaration
    // of TypeParametresEcouteHttp.
    TypeParametresEcouteHttp Parametres{
        {u"192.168.1.10", u"10.0.0.5"},     false,      80,   String(), u"vellary", String(),
        u"http://serveur.exemple/vellary/", u"SERVEUR", false};
    // Set by "ecoute erreur" alone. The setters do not clear it, so GetInfos goes on returning it
    // until a steering line replaces it.
    String ErreurDemarrage;
};

String U(const std::string& ATexte) {
    return plateforme::DeUtf8(ATexte);
}

std::string U8(const String& ATexte) {
    return plateforme::EnUtf8(ATexte);
}

class TServiceEcoutePair : public TServiceInvocable, public virtual IServiceASAdminEcouteHttp {
    KT_CLASSE(TServiceEcoutePair, TServiceInvocable)
public:
    // AEtat must not be null, as it is bound to a reference at once.
    TServiceEcoutePair(TInterlocuteurServiceCommunication* AObjet, TEtatEcoute* AEtat,
                       int32_t AOptions, pair_serveur::TAppelPair AAppeler)
        : TServiceInvocable(AObjet->GetListeProxies()), FEtat(*AEtat), FOptions(AOptions),
          FAppeler(std::move(AAppeler)) {}

    void GetInfos(TypeParametresEcouteHttp& AInfosEcoute, String& AErreurDemarrageEcoute) override {
        // The name announced is not the method's own, unlike in the setters below; whatever
        // matches on call names must use "GetInfosEcoute".
        FAppeler("GetInfosEcoute");
        AInfosEcoute = FEtat.Parametres;
        AErreurDemarrageEcoute = FEtat.ErreurDemarrage;
    }
    void SetSecurise(bool AValeur) override {
        FAppeler("SetSecurise");
        FEtat.Parametres.Securise = AValeur;
    }
    void SetPortEcoute(uint16_t AValeur) override {
        FAppeler("SetPortEcoute");
        FEtat.Parametres.PortEcoute = AValeur;
    }
    void SetAdresseEcoute(String AValeur) override {
        FAppeler("SetAdresseEcoute");
        FEtat.Parametres.AdresseEcoute = AValeur;
    }
    // Changes the root alone: UrlPubliqueCalculee keeps its former value, as it does after a
    // change of port, address or security.
    void SetRacine(String AValeur) override {
        FAppeler("SetRacine");
        FEtat.Parametres.Racine = AValeur;
    }
    void SetUrlPubliqueSaisie(String AValeur) override {
        FAppeler("SetUrlPubliqueSaisie");
        FEtat.Parametres.UrlPubliqueSaisie = AValeur;
    }
    void SetAutoriserLogADistance(bool AValeur) override {
        FAppeler("SetAutoriserLogADistance");
        FEtat.Parametres.AutoriserLogADistance = AValeur;
    }

protected:
    void DeclarerProxies() override {
        AjouterProxy(CreerProxy<IServiceASAdminEcouteHttp>(TYPE_CLIENT_TOUS, FOptions).Get());
    }

private:
    TEtatEcoute& FEtat;
    int32_t FOptions;
    pair_serveur::TAppelPair FAppeler;
};

class TGroupeEcoutePair : public pair_serveur::TGroupeServicesPair {
public:
    void Offrir(TInterlocuteurServiceCommunication* AObjet, int32_t AOptions,
                const pair_serveur::TAppelPair& AAppeler) override {
        Creer<TServiceEcoutePair>(AObjet, &FEtat, AOptions, AAppeler);
    }

    // Returns true for any "ecoute" line, valid or not, since that only claims the line; an error
    // is told through AReponse, which is untouched on success.
    bool Traiter(const std::string& ACommande, const std::vector<std::string>& AMots,
                 const std::string& AReste, std::string& AReponse) override {
        if (ACommande != "ecoute") return false;
        // Must come before AMots[0] is read, which would be undefined on an empty vector.
        if (AMots.empty()) {
            AReponse = "invalide ecoute";
            return true;
        }
        const std::string& champ = AMots[0];
        // The value: everything after the field's name, blanks included (may be empty).
        const std::string valeur = pair_serveur::ValeurApres(AReste, champ);
        TypeParametresEcouteHttp& p = FEtat.Parametres;
        if (champ == "adresses") {
            // The addresses given replace the former list, so it is emptied before being filled.
            p.ListeAdressesEcoutes.clear();
            for (const std::string& a : pair_serveur::ElementsListe(valeur))
                p.ListeAdressesEcoutes.push_back(U(a));
        } else if (champ == "securise") {
            p.Securise = valeur == "1";
        } else if (champ == "port") {
            char* fin = nullptr;
            const unsigned long port = std::strtoul(valeur.c_str(), &fin, 10);
            // The whole text has to be a number within 16 bits. "8080x" stops the reading at "x"
            // and is refused, as is 65536. An empty text needs its own test, because the reading
            // would stop at the terminator and pass as port 0. The port is stored only after these
            // checks, so a refused line leaves the former one in place.
            if (valeur.empty() || *fin != '\0' || port > 65535) {
                AReponse = "invalide ecoute port " + valeur;
                return true;
            }
            p.PortEcoute = static_cast<uint16_t>(port);
        } else if (champ == "adresse") {
            p.AdresseEcoute = U(valeur);
        } else if (champ == "racine") {
            p.Racine = U(valeur);
        } else if (champ == "url") {
            p.UrlPubliqueSaisie = U(valeur);
        } else if (champ == "urlcalculee") {
            // The only place that changes the computed address after construction.
            p.UrlPubliqueCalculee = U(valeur);
        } else if (champ == "machine") {
            p.NomMachine = U(valeur);
        } else if (champ == "erreur") {
            FEtat.ErreurDemarrage = U(valeur);
        } else {
            AReponse = "invalide ecoute " + champ;
        }
        return true;
    }

    // Reports the fields that the console's setters can change. The address list, the computed
    // address, the machine name and the start-up error are seen through GetInfos instead.
    // AutoriserLogADistance has no steering field, so "ecoutelog" shows what the console last set,
    // or the initial false.
    void Etat(std::vector<std::pair<std::string, std::string>>& APaires) const override {
        const TypeParametresEcouteHttp& p = FEtat.Parametres;
        APaires.emplace_back("ecoutesecurise", p.Securise ? "1" : "0");
        APaires.emplace_back("ecouteport", std::to_string(p.PortEcoute));
        APaires.emplace_back("ecouteadresse", U8(p.AdresseEcoute));
        APaires.emplace_back("ecouteracine", U8(p.Racine));
        APaires.emplace_back("ecouteurl", U8(p.UrlPubliqueSaisie));
        APaires.emplace_back("ecoutelog", p.AutoriserLogADistance ? "1" : "0");
    }

private:
    TEtatEcoute FEtat;
};

} // namespace

KT_DEFINIR_CLASSE(TServiceEcoutePair, TServiceInvocable, IServiceASAdminEcouteHttp)

namespace pair_serveur {

std::unique_ptr<TGroupeServicesPair> CreerGroupeEcoutePair() {
    return std::make_unique<TGroupeEcoutePair>();
}

} // namespace pair_serveur
