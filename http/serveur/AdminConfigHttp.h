#pragma once
// The configuration store of the HTTP server API on the machine of the publication servers:
// the URL-prefix reservations with their rights, and the certificate bindings by address and
// port or by host name. Listed, created, deleted, sorted for display, and told in French.

#include "http/client/Type_UrlDecomposee.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Objets.h"
#include "platform/system/AdressesSockets.h"

#include <cstdint>
#include <vector>

class ICertificat;

namespace plateforme {
struct TReservationUrlHttp;
struct TLiaisonCertificatHttp;
} // namespace plateforme

extern const TChaineRessource RS_EchecInitialisation_DS;
extern const TChaineRessource RS_EchecFinalisation_DS;
extern const TChaineRessource RS_Doublon_S;
extern const TChaineRessource RS_Conflit_SS;
extern const TChaineRessource RS_EchecCreationReservation_SDS;
extern const TChaineRessource RS_EchecSuppressionReservation_SDS;
extern const TChaineRessource RS_EchecInterrogation_DS;
extern const TChaineRessource RS_EchecCreationLiaison_SDS;
extern const TChaineRessource RS_EchecSuppressionLiaison_SDS;
extern const TChaineRessource RS_MasqueReseauIpV4;
extern const TChaineRessource RS_DefautIpV4;
extern const TChaineRessource RS_MasqueReseauIpV6;
extern const TChaineRessource RS_DefautIpV6;
extern const TChaineRessource RS_MasqueReseauAutre;
extern const TChaineRessource RS_MasqueReseauInvalide;
extern const TChaineRessource RS_CertificatIntrouvable_S;
extern const TChaineRessource RS_LiaisonIncorrecte_SSS;
extern const TChaineRessource RS_LiaisonNonTrouvee_D;
extern const TChaineRessource RS_DaclVide;
extern const TChaineRessource RS_DaclNulle;
extern const TChaineRessource RS_AccepteRead_S;
extern const TChaineRessource RS_AccepteWrite_S;
extern const TChaineRessource RS_AccepteExecute_S;
extern const TChaineRessource RS_AccepteAll_S;
extern const TChaineRessource RS_RefuseRead_S;
extern const TChaineRessource RS_RefuseWrite_S;
extern const TChaineRessource RS_RefuseExecute_S;
extern const TChaineRessource RS_RefuseAll_S;
extern const TChaineRessource RS_Sddl_S;

struct TypeReservationUrl {
    String PrefixeUrl;
    String Sddl;
    // All fields empty or zero when the prefix cannot be decomposed. A "+" or "*" host is
    // kept as written.
    TypeUrlDecomposee PrefixeUrlDecompose;

    static TypeReservationUrl Create(const String& APrefixeUrl, const String& ASddl);
    static TypeReservationUrl DepuisConfig(const plateforme::TReservationUrlHttp& AConfig);
    plateforme::TReservationUrlHttp VersConfig() const;
    // Cuts the prefix into PrefixeUrlDecompose.
    void Decomposer();
};

struct TypeLiaisonCertificat {
    plateforme::SOCKADDR_STORAGE MasqueReseau{};
    String Hote; // empty for a binding by address
    std::vector<uint8_t> EmpreinteCertificat;
    TGUID AppId{};
    String NomMagasin; // empty: "MY"
    // Computed by MajChampsCalcules.
    String StrHote;
    String StrPortTcp;
    String ObjetCertificat;

    // A binding by address copies 16 bytes of an IPv4 address, 28 of an IPv6 one, nothing of
    // another family; one by host the whole address.
    static TypeLiaisonCertificat DepuisConfig(const plateforme::TLiaisonCertificatHttp& AConfig);
    plateforme::TLiaisonCertificatHttp VersConfig() const;
    void MajChampsCalcules();
    // The certificate of that hash in the machine's store NomMagasin; nil when absent (or
    // when the store cannot be opened: nothing is in it then).
    Ref<ICertificat> GetCertificat() const;
};

// HTTPS before HTTP, then the host ("+" first, "*" last, the others case-sensitively in the
// user's locale), the port ascending, the path, the rest.
class TComparateurReservationsUrl {
public:
    // <0 when AGauche goes first.
    static int32_t Compare(const TypeReservationUrl& AGauche, const TypeReservationUrl& ADroite);
    bool operator()(const TypeReservationUrl& AGauche, const TypeReservationUrl& ADroite) const {
        return Compare(AGauche, ADroite) < 0;
    }
};

class TAdminConfigHttp : public TObject {
    KT_CLASSE(TAdminConfigHttp, TObject)
public:
    // Starts the sockets and the configuration mode: access denied sets AccesRefuse, another
    // failure raises RS_EchecInitialisation_DS.
    TAdminConfigHttp();
    // Calls Terminer, its failure dropped: a destructor does not raise.
    ~TAdminConfigHttp() override;
    TAdminConfigHttp(const TAdminConfigHttp&) = delete;
    TAdminConfigHttp& operator=(const TAdminConfigHttp&) = delete;

    // Ends the configuration mode and the sockets; raises RS_EchecFinalisation_DS. Once.
    void Terminer();

    // An existing reservation is never replaced: RS_Doublon_S or RS_Conflit_SS.
    void CreerReservation(const TypeReservationUrl& AReservation);
    void SupprimerReservation(const TypeReservationUrl& AReservation);
    std::vector<TypeReservationUrl> ListerReservationsUrl();
    static void TrierListeReservationsUrl(std::vector<TypeReservationUrl>& AReservations);

    void CreerLiaisonCertificat(const TypeLiaisonCertificat& ALiaison);
    void SupprimerLiaisonCertificat(const TypeLiaisonCertificat& ALiaison);
    // By host first (when SupporteSni), then by address; computed fields filled.
    std::vector<TypeLiaisonCertificat> ListerLiaisonsCertificats();
    // Tests each binding of the port as a server certificate; raises RS_LiaisonIncorrecte_SSS
    // over the test's message, or RS_LiaisonNonTrouvee_D.
    void VerifierLiaisonsCertificatsAveclePort(uint16_t APortTcp);

    // One line a DACL entry (CR LF between), "" when an entry cannot be told; with
    // AInclureSddl, a blank line and the SDDL after.
    static String SddlEnClair(const String& ASddl, bool AInclureSddl);
    static std::vector<String> DroitsEnClair(const std::vector<TypeReservationUrl>& AReservations,
                                             bool AInclureSddl);

    bool ChercherReservationParPrefixe(TypeReservationUrl& AReservation);
    bool PrefixeUrlDejaReserve(const String& APrefixe);

    bool SupporteSni() const { return FSupporteSni; }
    bool IpV4Actif() const { return FIpV4Actif; }
    bool IpV6Actif() const { return FIpV6Actif; }
    bool AccesRefuse() const { return FAccesRefuse; }
    bool SansSupportHttpApi() const { return FSansSupportHttpApi; }

private:
    bool FWSAStartupOk = false;
    bool FHttpInitializeOk = false;
    bool FSupporteSni = false;
    bool FIpV4Actif = false;
    bool FIpV6Actif = false;
    bool FAccesRefuse = false;
    bool FSansSupportHttpApi = false;
};
