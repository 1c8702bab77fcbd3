#pragma once
// A user session, as every floor reaches it. The sessions floor implements it
// (sessions/session/SessionUtilisateur.h); the foundation's journals read it.

#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <vector>

class TQui;
class TDictExtensionsParcourable;

// One byte; a peer may send a value outside the enumeration.
enum TypeGenreSession : uint8_t {
    GS_Applicative,
    GS_ClientExecutable,
    GS_ClientHttp,
    GS_ApiRest,
};
KT_INFOS_ENUMERATION(TypeGenreSession, GS_Applicative, GS_ClientExecutable, GS_ClientHttp,
                     GS_ApiRest)

enum TypeEtatSession : uint8_t {
    ES_Invalide,  // closed or frozen: guarded operations fail
    ES_Suspendue, // guarded operations work, EstValide answers false
    ES_Valide,
};

// Defined with the identities (sessions/identities/Autorisation.h); one byte.
enum TypeStatutConnexion : uint8_t;

// What the manager gives a new session and passes to the identity instantiators.
struct TypeProfilSession {
    uint8_t Categorie = 0;
    TypeStatutConnexion Statut{};
    bool OptionConnexion = false;
    // -1 and -2 are reserved: the identity instantiators treat them apart.
    int32_t IdentUtilisateur = 0;
    // Only HTTP-client sessions marked 4 are listed and counted.
    uint8_t Marque = 0;

    static TypeProfilSession Creer(uint8_t ACategorie, TypeStatutConnexion AStatut,
                                   bool AOptionConnexion, int32_t AIdentUtilisateur,
                                   uint8_t AMarque) {
        return {ACategorie, AStatut, AOptionConnexion, AIdentUtilisateur, AMarque};
    }
    bool operator==(const TypeProfilSession&) const = default;
};

// A set of flags 0 to 7, flag n in bit n.
using TypeOptionsSession = uint8_t;
// The applicative session and the copies made for another user carry it.
inline constexpr uint8_t kOptionSessionApplicativeOuCopie = 0;

constexpr bool OptionSessionPresente(TypeOptionsSession AOptions, uint8_t AOption) {
    return AOption <= 7 && (AOptions & (1u << AOption)) != 0;
}

// The level that entering an impersonation section gives and leaving it takes back.
struct TypeContexteImpersonnalisation {
    int32_t NiveauImpersonnalisation = 0;
};
KT_INFOS_RECORD(TypeContexteImpersonnalisation, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(NiveauImpersonnalisation))

// An extension told when its session is cleaned up.
class IExtensionSessionNettoyable : public virtual IInterface {
    KT_INTERFACE(IExtensionSessionNettoyable, "{709839F0-B72A-422A-8FB5-03C28C22B657}")
public:
    virtual void NettoyerExtension() = 0;
};

// The guarded operations raise "Session invalide" on an invalidated session.
class ISessionUtilisateur : public virtual IInterface {
    KT_INTERFACE(ISessionUtilisateur, "{435EF63C-5607-4459-8E52-2FA0C25F6C91}")
public:
    virtual void Nettoyer() = 0;
    virtual void Invalider() = 0;
    // The thaw: new token, interlocutor and profile; the extensions are emptied and the
    // fillers run again.
    virtual void Revalider(const TGUID& ANouveauToken, const TGUID& ANouvelInterlocuteur,
                           const TypeProfilSession& ANouveauProfil) = 0;
    virtual void PoursuivreRemplissage() = 0;
    virtual TypeGenreSession GetGenreSession() = 0; // guarded
    // The null GUID for the applicative session and for copies.
    virtual TGUID GetIdSession() = 0;
    virtual TGUID GetIdInterlocuteur() = 0;                             // guarded
    virtual void SetIdInterlocuteur(const TGUID& AIdInterlocuteur) = 0; // guarded
    // Local time.
    virtual TDateTime GetHeureCreation() = 0; // guarded
    // Invalid and frozen strictly before the tick.
    virtual bool EstGeleeAvant(int64_t ATick) = 0;
    virtual int32_t GetParametreInstanciation() = 0; // guarded
    virtual bool EstValide() = 0;
    virtual void Suspendre() = 0;
    // The identity, still owned by the session: its kind and number are the user's.
    virtual TQui* GetQui() = 0; // guarded
    virtual TypeOptionsSession GetOptions() = 0;
    // A value above 7 is ignored.
    virtual void AjouterOption(uint8_t AOption) = 0;
    virtual void EnregistrerExtension(const TGUID& AIID, IInterface* AExtension) = 0; // guarded
    virtual void EnregistrerExtensionVolatile(const TGUID& AIID,
                                              IInterface* AExtension) = 0; // guarded
    virtual void RetirerExtensionVolatile(const TGUID& AIID) = 0;          // guarded
    // Still owned by the session.
    virtual TDictExtensionsParcourable* GetExtensions() = 0;          // guarded
    virtual TDictExtensionsParcourable* GetExtensionsVolatiles() = 0; // guarded
    virtual void ViderExtensionsVolatiles() = 0;
    // The information extension of the session's kind, as the interface of AIID (counted:
    // the caller owns it). False, AExtension null and AIID unchanged for an unknown kind.
    virtual bool GetInformationsSession(TGUID& AIID, void*& AExtension) = 0;
    virtual TypeProfilSession GetProfil() = 0;            // guarded
    virtual std::vector<Ref<IInterface>> GetDroits() = 0; // guarded
    virtual TGUID GetJetonReconnexion() = 0;
    // Null when the stack is empty.
    virtual Ref<ISessionUtilisateur> DepilerSession() = 0;
    virtual void EmpilerSession(ISessionUtilisateur* ASession) = 0;
    virtual int32_t GetNombreSessionsEmpilees() = 0;
    // The creation stamp set to now (UTC, milliseconds since 1601); returns it.
    virtual int64_t ActualiserHeureCreation() = 0;        // guarded
    virtual bool ConnaitExtension(const TGUID& AIID) = 0; // guarded
    // The volatile extension first, else the durable one, as the interface of AIID
    // (counted: the caller owns it).
    virtual bool TryGetExtension(const TGUID& AIID, void*& AExtension) = 0; // guarded

    template <class I>
    bool TryGetExtension(Ref<I>& AExtension) {
        void* p = nullptr;
        const bool trouve = TryGetExtension(GuidDeTypeInterface<I>(), p);
        AExtension = Ref<I>::Adopter(static_cast<I*>(p));
        return trouve;
    }
};
