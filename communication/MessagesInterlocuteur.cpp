/*
 * Turns requests, responses, channel keys and closing notices into byte payloads and back. The
 * Ecrire functions without a reserve call their counterpart with a reserve of 0 and extract the
 * plain bytes. The Lire functions compare the payload's size with its fixed header and with any
 * length written there, and throw through Refuser on a mismatch. The helpers that pick out
 * integers, GUIDs and byte ranges check no bounds themselves, so they may be called only once the
 * size is known to be sufficient.
 */
#include "communication/MessagesInterlocuteur.h"

#include "platform/rtl/OrdreOctets.h"

#include <cstring>
#include <utility>

KT_CHAINE_RESSOURCE(RS_RequeteFormatIncorrect, u"La requête a un format incorrect.");
KT_CHAINE_RESSOURCE(RS_ReponseFormatIncorrect, u"La réponse a un format incorrect.");
KT_CHAINE_RESSOURCE(RS_CanalCommunicationFerme, u"Le canal de communication a été fermé.");
KT_CHAINE_RESSOURCE(RS_RoutageImpossibleDepuis_S, u"Routage impossible depuis %s");
KT_CHAINE_RESSOURCE(RS_RoutageImpossibleVers_S, u"Routage impossible vers %s");
KT_CHAINE_RESSOURCE(RS_ExceptionNonTransmise_S,
                    u"Une exception s'est produite mais n'a pas pu être transmise (%s).");

KT_DEFINIR_EXCEPTION_SERIALISABLE(ERoutageImpossible, EExceptionSerialisable)
KT_DEFINIR_EXCEPTION_SERIALISABLE(ERoutageImpossibleSilencieux, ERoutageImpossible)

namespace {

// Puts four bytes together, lowest first, so the result does not depend on the host's byte order:
// 1C 00 00 00 gives 28. A set top bit comes out as a negative number, which the readers refuse
// when the field is a length.
int32_t LireEntier(const TBytes& AOctets, size_t APosition) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(AOctets[APosition + i]) << (8 * i);
    return static_cast<int32_t>(v);
}

TGUID LireGuid(const TBytes& AOctets, size_t APosition) {
    TGUID g;
    // Copied rather than read through a cast pointer, since a position in a payload need not be
    // aligned for a TGUID.
    std::memcpy(&g, AOctets.data() + APosition, 16);
    return g;
}

// The range must lie inside AOctets, because iterator arithmetic does not check it. A length of 0
// gives an empty array, even when APosition is the very end.
TBytes Extraire(const TBytes& AOctets, size_t APosition, size_t ALongueur) {
    return TBytes(AOctets.begin() + static_cast<std::ptrdiff_t>(APosition),
                  AOctets.begin() + static_cast<std::ptrdiff_t>(APosition + ALongueur));
}

// Never returns, and the readers count on that: they go on to use the payload right after the
// call, with no return of their own.
[[noreturn]] void Refuser(const String& AMessage) {
    throw EExceptionSerialisable(AMessage);
}

} // namespace

TBytes MessagesInterlocuteur::EcrireRequete(const TGUID& AGuidService, int32_t AIndiceMethode,
                                            const TBytes& AParametres,
                                            const TBytes& ADonneesAnnexes) {
    return EcrireRequete(AGuidService, AIndiceMethode, AParametres, ADonneesAnnexes, 0).Extraire();
}

TTamponEnvoi MessagesInterlocuteur::EcrireRequete(const TGUID& AGuidService, int32_t AIndiceMethode,
                                                  const TBytes& AParametres,
                                                  const TBytes& ADonneesAnnexes, size_t AReserve) {
    const size_t taille = TAILLE_ENTETE_REQUETE + AParametres.size() + ADonneesAnnexes.size();
    // With no reserve the size asked for is the message alone; otherwise room for padding is
    // added. For 10 bytes of parameters and 4 of annex data, taille is 28 + 10 + 4 = 42.
    TTamponEnvoi octets(AReserve, AReserve == 0 ? taille : taille + KRembourrageEnvoi);
    // The order of these writes is the layout that LireRequeteSansParametres expects: GUID at 0,
    // method at 16, the two lengths at 20 and 24, then the parameters from 28 and the annex data
    // behind them.
    octets.AjouterGuid(AGuidService);
    octets.Ajouter32(static_cast<uint32_t>(AIndiceMethode));
    octets.Ajouter32(static_cast<uint32_t>(AParametres.size()));
    octets.Ajouter32(static_cast<uint32_t>(ADonneesAnnexes.size()));
    octets.Ajouter(AParametres.data(), AParametres.size());
    octets.Ajouter(ADonneesAnnexes.data(), ADonneesAnnexes.size());
    return octets;
}

TTamponEnvoi MessagesInterlocuteur::EcrireRequeteEnPlace(const TGUID& AGuidService,
                                                         int32_t AIndiceMethode,
                                                         TBytes&& AParametresAvecReserve,
                                                         const TBytes& ADonneesAnnexes) {
    TTamponEnvoi octets(std::move(AParametresAvecReserve));
    // Leaves the caller with an empty array, whatever state the move left it in.
    AParametresAvecReserve.clear();
    octets.Retirer(KReserveRequete);
    // Taken once the reserve is off the front and before the annex data are appended, so that it
    // counts the parameters alone. An array of KReserveRequete + 10 bytes gives 10.
    const auto longueur = static_cast<uint32_t>(octets.Taille());
    octets.Ajouter(ADonneesAnnexes.data(), ADonneesAnnexes.size());
    // The header is written last: no later append can move the bytes that this pointer refers to.
    // The offsets 16, 20 and 24 must match those used in reading.
    uint8_t* entete = octets.Prefixer(TAILLE_ENTETE_REQUETE);
    std::memcpy(entete, &AGuidService, sizeof AGuidService);
    plateforme::EcrireLE32(entete + 16, static_cast<uint32_t>(AIndiceMethode));
    plateforme::EcrireLE32(entete + 20, longueur);
    plateforme::EcrireLE32(entete + 24, static_cast<uint32_t>(ADonneesAnnexes.size()));
    return octets;
}

TypeRequeteInterlocuteur MessagesInterlocuteur::LireRequete(const TBytes& ADonnees) {
    TypeRequeteInterlocuteur requete = LireRequeteSansParametres(ADonnees);
    // The parameters are what remains between the header and the annex data. The lengths have been
    // checked by now, so the subtraction cannot go below zero: 42 - 28 - 4 = 10.
    requete.Parametres =
        Extraire(ADonnees, TAILLE_ENTETE_REQUETE,
                 ADonnees.size() - TAILLE_ENTETE_REQUETE - requete.DonneesAnnexes.size());
    return requete;
}

TypeRequeteInterlocuteur MessagesInterlocuteur::LireRequeteSansParametres(const TBytes& ADonnees) {
    // Has to come first, as the two lengths are read at offsets 20 and 24.
    if (ADonnees.size() < TAILLE_ENTETE_REQUETE) Refuser(RS_RequeteFormatIncorrect);
    const int32_t l1 = LireEntier(ADonnees, 20);
    const int32_t l2 = LireEntier(ADonnees, 24);
    // Summed in 64 bits: two large lengths must not wrap onto the real size.
    if (l1 < 0 || l2 < 0 ||
        ADonnees.size() !=
            TAILLE_ENTETE_REQUETE + static_cast<uint64_t>(l1) + static_cast<uint64_t>(l2))
        Refuser(RS_RequeteFormatIncorrect);
    TypeRequeteInterlocuteur requete;
    requete.GuidService = LireGuid(ADonnees, 0);
    requete.IndiceMethode = LireEntier(ADonnees, 16);
    // The annex data start after the parameters: with l1 = 10 and l2 = 4, bytes 38 to 41. Neither
    // length is negative here, so the casts keep their values.
    requete.DonneesAnnexes = Extraire(ADonnees, TAILLE_ENTETE_REQUETE + static_cast<size_t>(l1),
                                      static_cast<size_t>(l2));
    return requete;
}

TBytes MessagesInterlocuteur::EcrireReponse(uint8_t AStatut, const TBytes& ADonnees) {
    return EcrireReponse(AStatut, ADonnees, 0).Extraire();
}

TTamponEnvoi MessagesInterlocuteur::EcrireReponse(uint8_t AStatut, const TBytes& ADonnees,
                                                  size_t AReserve) {
    const size_t taille = TAILLE_ENTETE_REPONSE + ADonnees.size();
    TTamponEnvoi octets(AReserve, AReserve == 0 ? taille : taille + KRembourrageEnvoi);
    // The single status byte puts the length at offset 1 and the data at 5, so 3 bytes of data
    // make a message of 8.
    octets.Ajouter(&AStatut, 1);
    octets.Ajouter32(static_cast<uint32_t>(ADonnees.size()));
    octets.Ajouter(ADonnees.data(), ADonnees.size());
    return octets;
}

TypeReponseInterlocuteur MessagesInterlocuteur::LireReponse(const TBytes& ADonnees) {
    TypeReponseInterlocuteur reponse = LireReponseSansDonnees(ADonnees);
    reponse.Donnees =
        Extraire(ADonnees, TAILLE_ENTETE_REPONSE, ADonnees.size() - TAILLE_ENTETE_REPONSE);
    return reponse;
}

TypeReponseInterlocuteur MessagesInterlocuteur::LireReponseSansDonnees(const TBytes& ADonnees) {
    if (ADonnees.size() < TAILLE_ENTETE_REPONSE) Refuser(RS_ReponseFormatIncorrect);
    const int32_t l = LireEntier(ADonnees, 1);
    // An exact match is required, so surplus bytes are refused just like missing ones. The sum is
    // done in 64 bits.
    if (l < 0 || ADonnees.size() != TAILLE_ENTETE_REPONSE + static_cast<uint64_t>(l))
        Refuser(RS_ReponseFormatIncorrect);
    TypeReponseInterlocuteur reponse;
    // Passed on without judgement: no status value is refused here.
    reponse.Statut = ADonnees[0];
    return reponse;
}

TBytes MessagesInterlocuteur::EcrireCle(const TGUID& AIdInterlocuteurCle, const TBytes& ACle) {
    return EcrireCle(AIdInterlocuteurCle, ACle, 0).Extraire();
}

TTamponEnvoi MessagesInterlocuteur::EcrireCle(const TGUID& AIdInterlocuteurCle, const TBytes& ACle,
                                              size_t AReserve) {
    const size_t taille = TAILLE_ENTETE_CLE + ACle.size();
    TTamponEnvoi octets(AReserve, AReserve == 0 ? taille : taille + KRembourrageEnvoi);
    // The GUID fills bytes 0 to 15, the key's length 16 to 19, and the key starts at 20.
    octets.AjouterGuid(AIdInterlocuteurCle);
    octets.Ajouter32(static_cast<uint32_t>(ACle.size()));
    octets.Ajouter(ACle.data(), ACle.size());
    return octets;
}

TypeCleInterlocuteur MessagesInterlocuteur::LireCle(const TBytes& ADonnees) {
    // Malformed keys and closing notices are refused with the same text as malformed responses.
    if (ADonnees.size() < TAILLE_ENTETE_CLE) Refuser(RS_ReponseFormatIncorrect);
    const int32_t l = LireEntier(ADonnees, 16);
    if (l < 0 || ADonnees.size() != TAILLE_ENTETE_CLE + static_cast<uint64_t>(l))
        Refuser(RS_ReponseFormatIncorrect);
    TypeCleInterlocuteur cle;
    cle.IdInterlocuteurCle = LireGuid(ADonnees, 0);
    cle.Cle = Extraire(ADonnees, TAILLE_ENTETE_CLE, static_cast<size_t>(l));
    return cle;
}

TBytes MessagesInterlocuteur::EcrireFermeture(const TGUID& AIdInterlocuteurFermeture) {
    return EcrireFermeture(AIdInterlocuteurFermeture, 0).Extraire();
}

TTamponEnvoi MessagesInterlocuteur::EcrireFermeture(const TGUID& AIdInterlocuteurFermeture,
                                                    size_t AReserve) {
    TTamponEnvoi octets(AReserve,
                        AReserve == 0 ? TAILLE_FERMETURE : TAILLE_FERMETURE + KRembourrageEnvoi);
    octets.AjouterGuid(AIdInterlocuteurFermeture);
    return octets;
}

TGUID MessagesInterlocuteur::LireFermeture(const TBytes& ADonnees) {
    // There is no length field to check, so the size alone decides whether the payload is
    // accepted.
    if (ADonnees.size() != TAILLE_FERMETURE) Refuser(RS_ReponseFormatIncorrect);
    return LireGuid(ADonnees, 0);
}

// Reached through the table that ModulesCommunication returns, not from the functions above.
void MessagesInterlocuteur::Initialiser() {
    EExceptionSerialisable::DeclarerMetaInfoClasse(ERoutageImpossible::ClassInfo());
    EExceptionSerialisable::DeclarerMetaInfoClasse(ERoutageImpossibleSilencieux::ClassInfo());
}
