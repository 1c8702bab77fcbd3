/*
 * Gives a concrete ISessionUtilisateur from which a test derives, overriding just the calls its
 * subject makes. Nothing is stored: an identifier that is set or an extension that is registered
 * is dropped, and the matching getter still answers empty. Code that needs such a round trip must
 * have both sides overridden together.
 */
#pragma once
// A stand-in user session for the tests of floors that read sessions without making them:
// every operation does nothing and answers an empty value; a test overrides what it reads.

#include "foundation/declarations/I_SessionUtilisateur.h"
#include "foundation/objects/ObjetInterfacable.h"

namespace essais {

class TSessionUtilisateurFactice : public TObjetInterfacable, public virtual ISessionUtilisateur {
public:
    explicit TSessionUtilisateurFactice(bool ALibererAZero = false)
        : TObjetInterfacable(ALibererAZero) {}

    void Nettoyer() override {}
    void Invalider() override {}
    void Revalider(const TGUID&, const TGUID&, const TypeProfilSession&) override {}
    void PoursuivreRemplissage() override {}
    // A fixed kind, whatever the test: override it where the code under test branches on the
    // session's kind.
    TypeGenreSession GetGenreSession() override { return GS_Applicative; }
    TGUID GetIdSession() override { return TGUID{}; }
    TGUID GetIdInterlocuteur() override { return TGUID{}; }
    void SetIdInterlocuteur(const TGUID&) override {}
    TDateTime GetHeureCreation() override { return TDateTime(); }
    bool EstGeleeAvant(int64_t) override { return false; }
    int32_t GetParametreInstanciation() override { return 0; }
    // True, unlike the other yes-or-no answers here, so code that checks the session first goes on
    // to its real work.
    bool EstValide() override { return true; }
    void Suspendre() override {}
    // Null, as are both extension dictionaries: a subject that dereferences one of them needs an
    // override.
    TQui* GetQui() override { return nullptr; }
    TypeOptionsSession GetOptions() override { return 0; }
    void AjouterOption(uint8_t) override {}
    void EnregistrerExtension(const TGUID&, IInterface*) override {}
    void EnregistrerExtensionVolatile(const TGUID&, IInterface*) override {}
    void RetirerExtensionVolatile(const TGUID&) override {}
    TDictExtensionsParcourable* GetExtensions() override { return nullptr; }
    TDictExtensionsParcourable* GetExtensionsVolatiles() override { return nullptr; }
    void ViderExtensionsVolatiles() override {}
    // The pointer is cleared even though the answer is false, so a caller never reads a leftover
    // value; the TGUID is left as it was.
    bool GetInformationsSession(TGUID&, void*& AExtension) override {
        AExtension = nullptr;
        return false;
    }
    TypeProfilSession GetProfil() override { return {}; }
    std::vector<Ref<IInterface>> GetDroits() override { return {}; }
    TGUID GetJetonReconnexion() override { return TGUID{}; }
    Ref<ISessionUtilisateur> DepilerSession() override { return nullptr; }
    void EmpilerSession(ISessionUtilisateur*) override {}
    int32_t GetNombreSessionsEmpilees() override { return 0; }
    int64_t ActualiserHeureCreation() override { return 0; }
    bool ConnaitExtension(const TGUID&) override { return false; }
    // Overriding one overload hides the others of that name, which the using-declaration after it
    // brings back.
    bool TryGetExtension(const TGUID&, void*& AExtension) override {
        AExtension = nullptr;
        return false;
    }
    using ISessionUtilisateur::TryGetExtension;
};

} // namespace essais
