/*
 * Plays the remote-administration service from a single TEtatDistance owned by the group object.
 * Offrir creates a service object that holds a reference to that state, so console calls, steering
 * lines (Traiter) and the read-back (Etat) all act on the same values, and the group has to
 * outlive the services it has offered. A service method first announces its name through FAppeler
 * and only then reads or changes the state. A refusal goes the other way: a steering line arms it,
 * and the next activating call consumes it by throwing.
 */
#include "tests/peers/ServicesDistancePair.h"

#include "communication/InterlocuteurServiceCommunication.h"
#include "communication/ServiceASAdministrationDistance.h"
#include "communication/ServiceInvocable.h"
#include "platform/rtl/Conversions.h"
#include "tests/peers/LignesPilotagePair.h"
#include "tests/peers/ProtocolePairServeur.h"

#include <cstdlib>

namespace pair_serveur {

namespace {

constexpr uint16_t kPortParDefaut = 8099;

struct TEtatDistance {
    TypeParametresAdministrationDistance Parametres{false, kPortParDefaut};
    TypeBlocsIp Blocs;
    String Message;
    String Refus;
    // Kept apart from the text so that a refusal with an empty message can still be armed.
    bool RefusArme = false;
    // Counts calls of AffecterBlocsIpAutorisees only; a "distance blocs" line changes the list
    // without adding to it.
    int32_t Envois = 0;
    int32_t Initialisations = 0;
};

// "a/n,..." into blocks; false on a bad one.
bool LireBlocs(const std::string& ATexte, TypeBlocsIp& ABlocs) {
    ABlocs.clear();
    for (const std::string& b : ElementsListe(ATexte)) {
        const size_t barre = b.find('/');
        TypeAdresseIp adresse;
        if (barre == std::string::npos ||
            !AdresseIp::TryChaineVersAdresseIp(plateforme::DeUtf8(b.substr(0, barre)), adresse) ||
            adresse.empty())
            return false;
        try {
            ABlocs.push_back(TypeBlocIp::Create(adresse, std::atoi(b.c_str() + barre + 1)));
        } catch (const Exception&) {
            return false;
        }
    }
    return true;
}

std::string TexteBlocs(const TypeBlocsIp& ABlocs) {
    std::vector<std::string> r;
    for (const TypeBlocIp& b : ABlocs)
        r.push_back(plateforme::EnUtf8(b.EnChaine(AdresseIp::FormatIPv6Compresse)));
    return JoindreListe(r);
}

class TServiceDistancePair : public TServiceInvocable,
                             public virtual IServiceASAdministrationDistance {
    KT_CLASSE(TServiceDistancePair, TServiceInvocable)
public:
    // AEtat must not be null: it is turned into a reference here and used by later calls.
    TServiceDistancePair(TInterlocuteurServiceCommunication* AObjet, TEtatDistance* AEtat,
                         int32_t AOptions, TAppelPair AAppeler)
        : TServiceInvocable(AObjet->GetListeProxies()), FEtat(*AEtat), FOptions(AOptions),
          FAppeler(std::move(AAppeler)) {}

    // Puts back the defaults of the settings, blocks and message only. An armed refusal survives
    // the reset and still strikes the next activation, and the count of block lists sent goes on.
    void InitialiserParametres() override {
        FAppeler("InitialiserParametres");
        FEtat.Parametres = {false, kPortParDefaut};
        FEtat.Blocs.clear();
        FEtat.Message.clear();
        ++FEtat.Initialisations;
    }
    void GetParametresAdministration(TypeParametresAdministrationDistance& AAdministrationDistance,
                                     TypeBlocsIp& ABlocsIpAutorisees, String& AMessage) override {
        FAppeler("GetParametresAdministration");
        AAdministrationDistance = FEtat.Parametres;
        ABlocsIpAutorisees = FEtat.Blocs;
        AMessage = FEtat.Message;
    }
    void SetParametresAdministration(bool AActiver, uint16_t APortTCP) override {
        FAppeler("SetParametresAdministration");
        // Only an activation consumes the refusal; a call that switches the service off goes
        // through and leaves it armed. It is disarmed before the throw, so that a retry succeeds.
        // Armed on port 8099, a call (true, 9000) throws, keeps 8099 and stores the message; the
        // same call again sets 9000 and clears the message.
        if (AActiver && FEtat.RefusArme) {
            FEtat.RefusArme = false;
            FEtat.Parametres.Activer = false;
            FEtat.Message = FEtat.Refus;
            throw EErreurPairServeur(FEtat.Refus);
        }
        FEtat.Parametres = {AActiver, APortTCP};
        FEtat.Message.clear();
    }
    void AffecterBlocsIpAutorisees(TypeBlocsIp ABlocsIpAutorisees) override {
        FAppeler("AffecterBlocsIpAutorisees");
        // The list received replaces the former one as a whole; nothing is merged, and an empty
        // list removes all blocks.
        FEtat.Blocs = std::move(ABlocsIpAutorisees);
        ++FEtat.Envois;
    }

protected:
    void DeclarerProxies() override {
        AjouterProxy(
            CreerProxy<IServiceASAdministrationDistance>(TYPE_CLIENT_TOUS, FOptions).Get());
    }

private:
    TEtatDistance& FEtat;
    int32_t FOptions;
    TAppelPair FAppeler;
};

KT_DEFINIR_CLASSE(TServiceDistancePair, TServiceInvocable, IServiceASAdministrationDistance)

class TGroupeDistancePair : public TGroupeServicesPair {
public:
    void Offrir(TInterlocuteurServiceCommunication* AObjet, int32_t AOptions,
                const TAppelPair& AAppeler) override {
        Creer<TServiceDistancePair>(AObjet, &FEtat, AOptions, AAppeler);
    }

    // The result says whether the line belongs to this group, not whether it was valid: a bad
    // "distance" line also returns true, with the error in AReponse. AReponse is left alone on
    // success.
    bool Traiter(const std::string& ACommande, const std::vector<std::string>& AMots,
                 const std::string& AReste, std::string& AReponse) override {
        if (ACommande != "distance") return false;
        // A line with no field name gives an empty word here, which matches no field and ends in
        // the "invalide" answer.
        const std::string quoi = AMots.empty() ? std::string() : AMots[0];
        const std::string valeur = ValeurApres(AReste, quoi);
        if (quoi == "active")
            FEtat.Parametres.Activer = valeur == "1";
        else if (quoi == "port")
            FEtat.Parametres.PortTCP = static_cast<uint16_t>(std::atoi(valeur.c_str()));
        else if (quoi == "blocs") {
            if (!LireBlocs(valeur, FEtat.Blocs)) AReponse = "invalide distance " + AReste;
        } else if (quoi == "message")
            FEtat.Message = plateforme::DeUtf8(valeur);
        else if (quoi == "refus") {
            // Arming again before the refusal has been used replaces its text; refusals do not
            // queue up.
            FEtat.Refus = plateforme::DeUtf8(valeur);
            FEtat.RefusArme = true;
        } else
            AReponse = "invalide distance " + AReste;
        return true;
    }

    void Etat(std::vector<std::pair<std::string, std::string>>& APaires) const override {
        APaires.insert(APaires.end(), {{"distanceactive", FEtat.Parametres.Activer ? "1" : "0"},
                                       {"distanceport", std::to_string(FEtat.Parametres.PortTCP)},
                                       {"distanceblocs", TexteBlocs(FEtat.Blocs)},
                                       {"distancemessage", plateforme::EnUtf8(FEtat.Message)},
                                       {"distanceenvois", std::to_string(FEtat.Envois)},
                                       {"distanceinit", std::to_string(FEtat.Initialisations)}});
    }

private:
    TEtatDistance FEtat;
};

} // namespace

std::unique_ptr<TGroupeServicesPair> CreerGroupeDistancePair() {
    return std::make_unique<TGroupeDistancePair>();
}

} // namespace pair_serveur
