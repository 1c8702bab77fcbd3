#pragma once
// The description a server of the suite sends of itself in its answer to the UDP server
// search: an XML document, read without network, DTD or entities and only up to
// KTailleMaxEnvoiHost bytes. And the grading of a server's version against the console's.

#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/Type_CommIp.h"
#include "foundation/declarations/Type_GenreProcess.h"
#include "foundation/declarations/Type_PaysDistribution.h"
#include "foundation/declarations/Type_ProduitKorvaTessaline.h"
#include "foundation/values/Version.h"
#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <vector>

enum TypeVersionHostServeur : uint8_t {
    VHS_Inconnue,
    VHS_HostServeur4,
};

// A description longer than this is refused unread (an answer fits one datagram anyway).
constexpr size_t KTailleMaxEnvoiHost = 65507;

// A name that is not a value of its enumeration reads as this out-of-range value.
constexpr uint8_t KValeurEnumerationInconnue = 0xFF;

class TEnvoiHost {
public:
    virtual ~TEnvoiHost() = default;

    // The UTF-8 document, with its XML declaration, elements in the writer's order.
    virtual TBytes Serialiser() const;

    // The test of TesterCompatibiliteApplication with this description's own values.
    TypeCompatibiliteApplications TesterCompatibilite(int32_t ANbNumerosEgaux,
                                                      uint32_t AMasqueProduits,
                                                      uint32_t AMasqueGenres) const;

    TypeProduitKorvaTessaline GenreProduit = PKT_Aucun;
    TypeGenreApplicationKorva GenreApplication = GAI_Indefini;
    TypeVersion Version;
    String StrVersion;
    TypePaysDistribution PaysDistribution = FRANCE;
    String VersionWindows;
    String NomFichier;
    String Host;
    uint16_t PortTcp = 0;
    uint32_t IdentServeurDonnees = 0;
    String NomPlanning = u"???";
    String IdentifiantBase;
    bool EstUneBaseClient = false;
    std::vector<String> UrlEspace;
    TypeVersionHostServeur VersionDeserialisation = VHS_Inconnue;
};

class TEnvoiHostServeurAncien : public TEnvoiHost {
public:
    // False, the description then undefined, when the payload is not "<?"-led XML, is too
    // long, misses a required element, has a version number that is no integer, or a TCP
    // port outside 1 to 65535 (a faulty description, never cut to 16 bits).
    bool Deserialiser(const TBytes& AOctets);
};

namespace EnvoiHost {
// The kind a process kind stands for (GAI_Indefini for any other), and back.
TypeGenreApplicationKorva GenreDepuisGenreProcess(TypeGenreProcess AGenreProcess);
TypeGenreProcess GenreProcessDepuisGenre(TypeGenreApplicationKorva AGenre);
} // namespace EnvoiHost

// How a server fits the console (its version and country): the windows apply to the third
// version number (0 and 0 change nothing). AControlerPays is the common option
// ControlerPays.
TypeCompatibiliteApplications TesterCompatibiliteApplication(
    const TypeVersion& AVersionConsole, TypePaysDistribution APaysConsole, bool AControlerPays,
    const TypeVersion& AVersion, TypePaysDistribution APays, TypeProduitKorvaTessaline AProduit,
    TypeGenreApplicationKorva AGenre, int32_t ANbNumerosEgaux, uint32_t AMasqueProduits,
    uint32_t AMasqueGenres, uint32_t AFenetreMontee = 0, uint32_t AFenetreDescente = 0);
// The same against the application information registered and the live common options.
TypeCompatibiliteApplications TesterCompatibiliteApplication(
    const TypeVersion& AVersion, TypePaysDistribution APays, TypeProduitKorvaTessaline AProduit,
    TypeGenreApplicationKorva AGenre, int32_t ANbNumerosEgaux, uint32_t AMasqueProduits,
    uint32_t AMasqueGenres, uint32_t AFenetreMontee = 0, uint32_t AFenetreDescente = 0);
