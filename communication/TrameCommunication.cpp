#include "communication/TrameCommunication.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Hexadecimal.h"
#include "platform/rtl/OrdreOctets.h"
#include "platform/system/SecretsMachine.h"

#include <algorithm>
#include <cstring>
#include <string>

KT_CHAINE_RESSOURCE(RS_ApplicationInconnue_S,
                    u"Tentative de connexion à une application inconnue (%s).");
KT_CHAINE_RESSOURCE(RS_VersionObsolete_D,
                    u"Tentative de connexion à une version qui n'est plus prise en charge (%d).");
KT_CHAINE_RESSOURCE(RS_VersionPlusRecente_D,
                    u"Tentative de connexion à une version plus récente (%d).");
KT_CHAINE_RESSOURCE(RS_EnTeteMessageIncorrect, u"En-tête de message incorrect.");
KT_CHAINE_RESSOURCE(RS_MessageTropVolumineux_DD,
                    u"Message trop volumineux (%d octets, au plus %d).");

bool LireMultiplicateurIntegriteTrame(std::string_view ATexte, int32_t& AValeur) {
    uint64_t valeur;
    if (!plateforme::LireNaturelSecret(ATexte, 0x7FFFFFFF, valeur) || valeur == 0) return false;
    AValeur = static_cast<int32_t>(valeur);
    return true;
}

int32_t MultiplicateurIntegriteTrame() {
    std::string texte;
    int32_t valeur = KMultiplicateurIntegriteTrameParDefaut;
    if (plateforme::LireSecretMachine(u"MultiplicateurIntegriteTrame", texte))
        LireMultiplicateurIntegriteTrame(texte, valeur);
    return valeur;
}

void TFormatTrame::Encapsuler(TTamponEnvoi& ADonnees) const {
    const size_t n = ADonnees.Taille();
    uint8_t* entete = ADonnees.Prefixer(KTailleEnTeteTrame);
    plateforme::EcrireLE64(entete, KConstanteTagTrame | KVersionProtocoleTrame);
    // The 32-bit length, sign-extended, times the multiplier in 64-bit arithmetic.
    const int64_t longueur = static_cast<int32_t>(static_cast<uint32_t>(n));
    plateforme::EcrireLE64(entete + 8, static_cast<uint64_t>(longueur * Multiplicateur));
}

void TFormatTrame::Encapsuler(TBytes& ADonnees) const {
    TTamponEnvoi tampon(std::move(ADonnees));
    Encapsuler(tampon);
    ADonnees = std::move(tampon).Extraire();
}

size_t TFormatTrame::TailleAnnoncee(const TBytes& ADonnees) const {
    if (ADonnees.size() < KTailleEnTeteTrame) return 0;
    const uint64_t motTag = plateforme::LireLE64(ADonnees.data());
    if (motTag != (KConstanteTagTrame | KVersionProtocoleTrame)) return 0;
    const uint64_t motLongueur = plateforme::LireLE64(ADonnees.data() + 8);
    const uint64_t multiplicateur = static_cast<uint64_t>(Multiplicateur);
    const auto n = static_cast<int32_t>(static_cast<uint32_t>(motLongueur / multiplicateur));
    if (n < 0 || static_cast<uint64_t>(n) * multiplicateur != motLongueur || n > TailleMax)
        return 0;
    return KTailleEnTeteTrame + static_cast<size_t>(n);
}

TypeIssueExtractionTrame TFormatTrame::Extraire(TBytes& ADonnees, uint32_t& ATailleLecture,
                                                TBytes& ATrame, TRefusTrame& ARefus) const {
    ATrame.clear();
    if (ADonnees.size() < KTailleEnTeteTrame) return ietIncomplete;
    const uint8_t* entete = ADonnees.data();
    const uint64_t motTag = plateforme::LireLE64(entete);
    if ((motTag & KMasqueTagTrame) != KConstanteTagTrame) {
        ARefus = {Format(RS_ApplicationInconnue_S, {plateforme::OctetsEnHexa(entete, 16, false)}),
                  gecIncompatibilite};
        return ietRefus;
    }
    const uint8_t version = static_cast<uint8_t>(motTag);
    if (version < KVersionProtocoleTrame) {
        ARefus = {Format(RS_VersionObsolete_D, {version}), gecProtocoleCommunicationKorvaObsolete};
        return ietRefus;
    }
    if (version > KVersionProtocoleTrame) {
        ARefus = {Format(RS_VersionPlusRecente_D, {version}),
                  gecProtocoleCommunicationKorvaNonEncoreSupporte};
        return ietRefus;
    }
    const uint64_t motLongueur = plateforme::LireLE64(entete + 8);
    const uint64_t multiplicateur = static_cast<uint64_t>(Multiplicateur);
    const auto n = static_cast<int32_t>(static_cast<uint32_t>(motLongueur / multiplicateur));
    if (n < 0 || static_cast<uint64_t>(n) * multiplicateur != motLongueur) {
        ARefus = {RS_EnTeteMessageIncorrect, gecIncompatibilite};
        return ietRefus;
    }
    // Refused from its header, before a read buffer of its size is asked for.
    if (n > TailleMax) {
        ARefus = {Format(RS_MessageTropVolumineux_DD, {n, TailleMax}), gecIncompatibilite};
        return ietRefus;
    }
    const size_t recus = ADonnees.size() - KTailleEnTeteTrame;
    if (static_cast<size_t>(n) > recus) {
        // A bare header keeps the read size, as long as nothing of the payload came.
        if (recus > 0) {
            const auto enLectures = [](uint64_t AOctets) {
                return (AOctets + KTailleLectureTrame - 1) / KTailleLectureTrame *
                       KTailleLectureTrame;
            };
            // The bytes missing, but never more than those already held: memory grows with
            // what arrives, not with what a header announces.
            const uint64_t manquants = enLectures(static_cast<uint64_t>(n) - recus);
            const uint64_t plafond = enLectures(ADonnees.size());
            ATailleLecture = static_cast<uint32_t>(std::min(manquants, plafond));
        }
        return ietIncomplete;
    }
    if (ADonnees.size() == KTailleEnTeteTrame + static_cast<size_t>(n)) {
        // The frame is all there is: its bytes are handed over, not copied.
        ADonnees.erase(ADonnees.begin(), ADonnees.begin() + KTailleEnTeteTrame);
        ATrame.swap(ADonnees);
        ADonnees.clear();
    } else {
        ATrame.assign(ADonnees.begin() + KTailleEnTeteTrame,
                      ADonnees.begin() + KTailleEnTeteTrame + n);
        ADonnees.erase(ADonnees.begin(), ADonnees.begin() + KTailleEnTeteTrame + n);
    }
    ATailleLecture = KTailleLectureTrame;
    return ietTrame;
}
