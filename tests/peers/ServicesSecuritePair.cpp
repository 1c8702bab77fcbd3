/*
 * Plays a server's security service against settings held in memory. TGroupeSecuritePair owns one
 * TEtatSecurite: Offrir creates services that work on it by reference, Traiter changes it from
 * steering lines, and Etat reads it back as pairs. Remote calls first report their name through
 * the TAppelPair callback and pass the list checks, whereas steering lines write the settings
 * directly. The group has to outlive the services it has offered, since they refer to its state.
 */
#include "tests/peers/ServicesSecuritePair.h"

#include "communication/InterlocuteurServiceCommunication.h"
#include "communication/ServiceInvocable.h"
#include "foundation/declarations/ServiceASSecuriteHttp.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Format.h"
#include "tests/peers/LignesPilotagePair.h"
#include "tests/peers/ProtocolePairServeur.h"

#include <algorithm>
#include <cstdlib>

namespace pair_serveur {

namespace {

KT_CHAINE_RESSOURCE(RS_DejaDansLaListe_S, u"L'adresse IP %s figure déjà dans la liste.");
KT_CHAINE_RESSOURCE(RS_AbsenteDeLaListe_S, u"L'adresse IP %s ne figure pas dans la liste.");

// Splits the text while it is still UTF-8, then converts each element. Nothing here looks for
// duplicates, so a steered list may hold an address twice, which Ajouter would refuse.
std::vector<String> Liste(const std::string& ATexte) {
    std::vector<String> r;
    for (const std::string& a : ElementsListe(ATexte))
        r.push_back(plateforme::DeUtf8(a));
    return r;
}

// Counterpart of Liste for reading back: each address is converted to UTF-8, then all are joined
// in list order.
std::string Texte(const std::vector<String>& AListe) {
    std::vector<std::string> r;
    for (const String& a : AListe)
        r.push_back(plateforme::EnUtf8(a));
    return JoindreListe(r);
}

struct TEtatSecurite {
    // Filled by position, so reordering the fields of TypeParametresSecuriteHttp would silently
    // change these starting values.
    TypeParametresSecuriteHttp Parametres{30, true, 2, 3, {}, false, {}, false, true};
    int32_t BlacklistVidee = 0;
};

void Ajouter(std::vector<String>& AListe, const String& AAdresse) {
    if (std::find(AListe.begin(), AListe.end(), AAdresse) != AListe.end())
        throw EErreurPairServeur(Format(RS_DejaDansLaListe_S, {AAdresse}));
    AListe.push_back(AAdresse);
}

// Never returns end(): an absent address throws, so callers can erase or overwrite through the
// result without testing it. The iterator is good only until the list next changes. If the address
// occurs twice, the first one is found.
std::vector<String>::iterator Trouver(std::vector<String>& AListe, const String& AAdresse) {
    const auto i = std::find(AListe.begin(), AListe.end(), AAdresse);
    if (i == AListe.end()) throw EErreurPairServeur(Format(RS_AbsenteDeLaListe_S, {AAdresse}));
    return i;
}

// Replaces in place, so the address keeps its position. AOrg is looked up first: when it is
// absent, that is the error reported, even if AAdresse is also a duplicate.
void Modifier(std::vector<String>& AListe, const String& AOrg, const String& AAdresse) {
    const auto i = Trouver(AListe, AOrg);
    // An address replaced by itself has to be let through, as it would otherwise be found as its
    // own duplicate. With the list a,b: a to a succeeds, a to b throws, a to c gives c,b.
    if (AOrg != AAdresse && std::find(AListe.begin(), AListe.end(), AAdresse) != AListe.end())
        throw EErreurPairServeur(Format(RS_DejaDansLaListe_S, {AAdresse}));
    *i = AAdresse;
}

// Each method calls FAppeler before it reads or changes the state, so an exception thrown by the
// callback leaves the settings as they were. A call refused by the list checks has already been
// reported by then.
class TServiceSecuritePair : public TServiceInvocable, public virtual IServiceASSecuriteHttp {
    KT_CLASSE(TServiceSecuritePair, TServiceInvocable)
public:
    TServiceSecuritePair(TInterlocuteurServiceCommunication* AObjet, TEtatSecurite* AEtat,
                         int32_t AOptions, TAppelPair AAppeler)
        : TServiceInvocable(AObjet->GetListeProxies()), FEtat(*AEtat), FOptions(AOptions),
          FAppeler(std::move(AAppeler)) {}

    // Returns a copy: the caller's view does not follow later changes.
    TypeParametresSecuriteHttp GetParametres() override {
        FAppeler("GetParametres");
        return P();
    }
    void SetDureeExpirationSession(int32_t AValue) override {
        FAppeler("SetDureeExpirationSession");
        P().DureeExpirationSession = AValue;
    }
    void SetQuarantaineIPSuspecte(bool AValue) override {
        FAppeler("SetQuarantaineIPSuspecte");
        P().QuarantaineIPSuspecte = AValue;
    }
    void SetDureeQuarantaineIPSuspecte(int32_t AValue) override {
        FAppeler("SetDureeQuarantaineIPSuspecte");
        P().DureeQuarantaineIPSuspecte = AValue;
    }
    void SetNombreDeTentativesAvantBlacklistage(int32_t AValue) override {
        FAppeler("SetNombreDeTentativesAvantBlacklistage");
        P().NombreDeTentativesAvantBlacklistage = AValue;
    }
    void AjouterIPAdressePrivilegiees(String AAdresse) override {
        FAppeler("AjouterIPAdressePrivilegiees");
        Ajouter(P().ListeIPAdressesPrivilegiees, AAdresse);
    }
    void SupprimerIPAdressePrivilegiees(String AAdresse) override {
        FAppeler("SupprimerIPAdressePrivilegiees");
        // Trouver throws before erase is reached, so removing an unknown address changes nothing.
        P().ListeIPAdressesPrivilegiees.erase(Trouver(P().ListeIPAdressesPrivilegiees, AAdresse));
    }
    void ModifierIPAdressePrivilegiees(String AAdresseOrg, String AAdresse) override {
        FAppeler("ModifierIPAdressePrivilegiees");
        Modifier(P().ListeIPAdressesPrivilegiees, AAdresseOrg, AAdresse);
    }
    void SetFiltrageAdressesAutorisees(bool AValue) override {
        FAppeler("SetFiltrageAdressesAutorisees");
        P().FiltrageAdressesAutorisees = AValue;
    }
    void AjouterIPAdresseAutorisees(String AAdresse) override {
        FAppeler("AjouterIPAdresseAutorisees");
        Ajouter(P().ListeIPAdressesAutorisees, AAdresse);
    }
    void SupprimerIPAdresseAutorisees(String AAdresse) override {
        FAppeler("SupprimerIPAdresseAutorisees");
        P().ListeIPAdressesAutorisees.erase(Trouver(P().ListeIPAdressesAutorisees, AAdresse));
    }
    void ModifierIPAdresseAutorisees(String AAdresseOrg, String AAdresse) override {
        FAppeler("ModifierIPAdresseAutorisees");
        Modifier(P().ListeIPAdressesAutorisees, AAdresseOrg, AAdresse);
    }
    void SetActivationAuthentificationEnteteHTTP(bool AValue) override {
        FAppeler("SetActivationAuthentificationEnteteHTTP");
        P().ActivationAuthentificationEnteteHTTP = AValue;
    }
    void EffacerBlackList() override {
        FAppeler("EffacerBlackList");
        // Only the count changes; the settings and both address lists stay as they are.
        ++FEtat.BlacklistVidee;
    }

protected:
    // Reads FOptions, so it can only run once the object is built; a virtual call made from the
    // base constructor would not reach this override.
    void DeclarerProxies() override {
        AjouterProxy(CreerProxy<IServiceASSecuriteHttp>(TYPE_CLIENT_TOUS, FOptions).Get());
    }

private:
    TypeParametresSecuriteHttp& P() { return FEtat.Parametres; }

    // Belongs to the group, not to the service: several services created by the same group see
    // each other's changes.
    TEtatSecurite& FEtat;
    int32_t FOptions;
    TAppelPair FAppeler;
};

KT_DEFINIR_CLASSE(TServiceSecuritePair, TServiceInvocable, IServiceASSecuriteHttp)

class TGroupeSecuritePair : public TGroupeServicesPair {
public:
    void Offrir(TInterlocuteurServiceCommunication* AObjet, int32_t AOptions,
                const TAppelPair& AAppeler) override {
        Creer<TServiceSecuritePair>(AObjet, &FEtat, AOptions, AAppeler);
    }

    // Returns false only for a command that is not "securite", leaving AReponse alone. Malformed
    // lines of this group still return true, with the error in AReponse; a successful line leaves
    // AReponse as it was.
    bool Traiter(const std::string& ACommande, const std::vector<std::string>& AMots,
                 const std::string& AReste, std::string& AReponse) override {
        if (ACommande != "securite") return false;
        if (AMots.empty()) {
            AReponse = "invalide securite";
            return true;
        }
        const std::string& quoi = AMots[0];
        const std::string valeur = ValeurApres(AReste, quoi);
        // Both readings are made whatever the setting, and each branch uses the one that fits.
        // Text that does not start with a number reads as 0, so a list value gives an n that is
        // simply ignored.
        const int32_t n = static_cast<int32_t>(std::atoi(valeur.c_str()));
        // Only the exact text "1" means true; "0", "true" and an empty value all mean false.
        const bool oui = valeur == "1";
        TypeParametresSecuriteHttp& p = FEtat.Parametres;
        if (quoi == "duree")
            p.DureeExpirationSession = n;
        else if (quoi == "quarantaine")
            p.QuarantaineIPSuspecte = oui;
        else if (quoi == "dureequarantaine")
            p.DureeQuarantaineIPSuspecte = n;
        else if (quoi == "tentatives")
            p.NombreDeTentativesAvantBlacklistage = n;
        else if (quoi == "privilegiees")
            p.ListeIPAdressesPrivilegiees = Liste(valeur);
        else if (quoi == "autorisees")
            p.ListeIPAdressesAutorisees = Liste(valeur);
        else if (quoi == "filtrage")
            p.FiltrageAdressesAutorisees = oui;
        else if (quoi == "entete")
            p.ActivationAuthentificationEnteteHTTP = oui;
        else if (quoi == "valide")
            p.FiltrageAdressesAutoriseesEstValide = oui;
        else
            AReponse = "invalide securite " + AReste;
        return true;
    }

    // Appends after the pairs already in APaires, and does not go through FAppeler, so reading the
    // state is not reported as a service call. FiltrageAdressesAutoriseesEstValide has no pair: it
    // shows only through GetParametres.
    void Etat(std::vector<std::pair<std::string, std::string>>& APaires) const override {
        const TypeParametresSecuriteHttp& p = FEtat.Parametres;
        APaires.insert(
            APaires.end(),
            {{"securiteduree", std::to_string(p.DureeExpirationSession)},
             {"securitequarantaine", p.QuarantaineIPSuspecte ? "1" : "0"},
             {"securitedureequarantaine", std::to_string(p.DureeQuarantaineIPSuspecte)},
             {"securitetentatives", std::to_string(p.NombreDeTentativesAvantBlacklistage)},
             {"securiteprivilegiees", Texte(p.ListeIPAdressesPrivilegiees)},
             {"securitefiltrage", p.FiltrageAdressesAutorisees ? "1" : "0"},
             {"securiteautorisees", Texte(p.ListeIPAdressesAutorisees)},
             {"securiteentete", p.ActivationAuthentificationEnteteHTTP ? "1" : "0"},
             {"securiteblacklist", std::to_string(FEtat.BlacklistVidee)}});
    }

private:
    TEtatSecurite FEtat;
};

} // namespace

// Each group starts with its own default state; nothing is shared between two groups.
std::unique_ptr<TGroupeServicesPair> CreerGroupeSecuritePair() {
    return std::make_unique<TGroupeSecuritePair>();
}

} // namespace pair_serveur
