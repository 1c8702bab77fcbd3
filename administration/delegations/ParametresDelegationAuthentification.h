#pragma once
// What the settings of every delegation of authentication have in common: the fields, the
// XML element and the typed stream they are kept and exchanged in (the stream order is the
// wire shared with the HTTP server), the decorations attached without a subclass, and the
// factory of settings by protocol. The protocol classes derive from
// TParametresDelegationAuthentification and override its virtual operations.

#include "foundation/declarations/Type_DelegationAuthentification.h"
#include "foundation/declarations/Type_ModeDeLogin.h"
#include "foundation/declarations/Type_OrdinalEspace.h"
#include "foundation/objects/ListeMetaInfo.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Guid.h"
#include "serialization/formats/ObjetSerialisable.h"

#include <array>
#include <functional>
#include <vector>

class IElementXml;

extern const TChaineRessource RS_ProtocoleIncorrect_SS; // "Protocole incorrect :%s <> %s"

// The names of the spaces of an HTTP server; only the XML form uses it.
class IAccesseurEspacesModesDeLogin : public virtual IInterface {
    KT_INTERFACE(IAccesseurEspacesModesDeLogin, "{E1EB1BB1-B770-4598-9B95-FB9F4B4397F7}")
public:
    virtual String NomEspace(TypeOrdinalEspace AOrdinal) = 0;
    // Raises for a name that is no space's.
    virtual TypeOrdinalEspace OrdinalEspace(const String& ANom) = 0;
};

class IParametresDelegationAuthentification : public virtual IInterface {
    KT_INTERFACE(IParametresDelegationAuthentification, "{A3DA8182-3EED-49FD-9288-4548A3723F42}")
public:
    virtual TGUID GetId() = 0;
    virtual TypeDelegationAuthentification GetProtocole() = 0;
    virtual void SetProtocole(TypeDelegationAuthentification AProtocole) = 0;
    virtual String GetNom() = 0;
    virtual void SetNom(const String& ANom) = 0;
    // The forced entity identifier when it is in force, else empty.
    virtual String GetEntityIdForce() = 0;
    // Takes the text only when none is held yet; puts it in force when the argument is not
    // empty and answers whether it is in force.
    virtual bool SetEntityIdForce(const String& AEntityId) = 0;
    virtual TGUID GetIdSourceIdentifiant() = 0;
    virtual void SetIdSourceIdentifiant(const TGUID& AId) = 0;
    virtual bool GetActif() = 0;
    virtual void SetActif(bool AActif) = 0;
    virtual TypeOrdinauxEspaces GetEspaces() = 0;
    virtual void SetEspaces(const TypeOrdinauxEspaces& AEspaces) = 0;
    virtual TypeModesDeLogin GetModesDeLogin() = 0;
    virtual void SetModesDeLogin(const TypeModesDeLogin& AModes) = 0;
    virtual bool EstSupprime() = 0;
    virtual bool GetAccesInvite() = 0;
    virtual void SetAccesInvite(bool AAccesInvite) = 0;
    virtual void AjouterDecoration(const TGUID& AIID, IInterface* ADecoration) = 0;
    // AComplet: also the source identifier, the forced entity identifier, the decorations
    // and the protocol's own child elements.
    virtual void SerialiserDansXml(IElementXml* AElement, bool AComplet) = 0;
    // AVersion: that of the document holding the element.
    virtual bool DeserialiserDepuisXml(IElementXml* AElement, int32_t AVersion) = 0;
    virtual bool EstEgal(IParametresDelegationAuthentification* AAutre) = 0;
    virtual bool EstMemeServeur(IParametresDelegationAuthentification* AAutre) = 0;
    virtual void CopierDepuis(IParametresDelegationAuthentification* ASource) = 0;
    virtual bool EstLoginDirect() = 0;
    virtual void Initialiser(const TGUID& AId, const String& ANom,
                             const TGUID& AIdSourceIdentifiant) = 0;
    virtual void Supprimer() = 0;
};

// A decoration adds data to settings without a subclass.
class IDecorationParametresDelegationAuthentification : public virtual IInterface {
    KT_INTERFACE(IDecorationParametresDelegationAuthentification,
                 "{A8CBA4FB-C9D6-4C5F-90D7-E461039D6168}")
public:
    virtual void SerialiserDansXml(IElementXml* AElement) = 0;
    virtual void DeserialiserDepuisXml(IElementXml* AElement) = 0;
};

class TParametresDelegationAuthentification : public TObjetInterfacableExtensible,
                                              public virtual IFSTout,
                                              public virtual IAvecMetaInfoClasse,
                                              public virtual IParametresDelegationAuthentification {
    KT_CLASSE(TParametresDelegationAuthentification, TObjetInterfacableExtensible)
public:
    // Frees itself when its last reference goes; the accessor may be null (the console has
    // none, so its XML carries no spaces).
    explicit TParametresDelegationAuthentification(IAccesseurEspacesModesDeLogin* AAccesseur);
    ~TParametresDelegationAuthentification() override;

    // The typed stream: protocol, Id, name, source identifier, forced entity identifier as
    // GetEntityIdForce gives it. Protocol classes append theirs after these.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    // The class's meta-information, after DeclarerInstanciateurs when it has no
    // IInstanciateur yet.
    Ref<IMetaInfoClasse> GetMetaInfoClasse() override;

    TGUID GetId() override { return FId; }
    TypeDelegationAuthentification GetProtocole() override { return FProtocole; }
    void SetProtocole(TypeDelegationAuthentification AProtocole) override;
    String GetNom() override { return FNom; }
    void SetNom(const String& ANom) override;
    String GetEntityIdForce() override;
    bool SetEntityIdForce(const String& AEntityId) override;
    TGUID GetIdSourceIdentifiant() override { return FIdSourceIdentifiant; }
    void SetIdSourceIdentifiant(const TGUID& AId) override;
    bool GetActif() override { return FActif; }
    void SetActif(bool AActif) override;
    TypeOrdinauxEspaces GetEspaces() override { return FEspaces; }
    void SetEspaces(const TypeOrdinauxEspaces& AEspaces) override;
    TypeModesDeLogin GetModesDeLogin() override { return FModesDeLogin; }
    void SetModesDeLogin(const TypeModesDeLogin& AModes) override;
    bool EstSupprime() override { return FSupprime; }
    // False and ignored here.
    bool GetAccesInvite() override;
    void SetAccesInvite(bool AAccesInvite) override;
    // A decoration that does not answer IAvecConteneur is ignored; otherwise the settings
    // answer AIID with it from then on.
    void AjouterDecoration(const TGUID& AIID, IInterface* ADecoration) override;
    void SerialiserDansXml(IElementXml* AElement, bool AComplet) override;
    // An absent or unknown protocol leaves daAucune and reads nothing else. Raises the GUID
    // conversion error for a malformed Id or source identifier. Answers false here.
    bool DeserialiserDepuisXml(IElementXml* AElement, int32_t AVersion) override;
    // Raises "Protocole incorrect :..." for settings of another protocol.
    bool EstEgal(IParametresDelegationAuthentification* AAutre) override;
    bool EstMemeServeur(IParametresDelegationAuthentification* AAutre) override;
    // Here only the forced entity identifier.
    void CopierDepuis(IParametresDelegationAuthentification* ASource) override;
    bool EstLoginDirect() override;
    void Initialiser(const TGUID& AId, const String& ANom,
                     const TGUID& AIdSourceIdentifiant) override;
    void Supprimer() override;

    IAccesseurEspacesModesDeLogin* AccesseurEspaces() const { return FAccesseurEspaces.Get(); }
    // The held text, in force or not.
    const String& EntityIdForceTexte() const { return FEntityIdForce; }
    bool EntityIdForceActif() const { return FEntityIdForceActif; }
    const std::vector<TGUID>& Decorations() const { return FDecorations; }

    // Declares the protocol class T serialisable: its meta-information gets its
    // instantiator, so that a stream naming the class rebuilds its settings.
    template <class T>
    static Ref<IMetaInfoClasse> DeclarerMetaInfoClasse() {
        const Ref<T> modele(Creer<T>());
        return modele->GetMetaInfoClasse();
    }

    // The Id that version-2 documents imply: the MD5 digest of the UTF-8 name taken as the
    // GUID's memory image.
    static TGUID IdDepuisNom(const String& ANom);
    // The names of the settings whose Id another's equals (version-2 documents derive the
    // Id from the name, so two delegations of one name collide), each once, in order.
    static std::vector<String>
    NomsEnCollision(const std::vector<Ref<IParametresDelegationAuthentification>>& AParametres);

protected:
    // A protocol class adds its instantiator to its meta-information under IInstanciateur;
    // nothing here.
    virtual void DeclarerInstanciateurs(IInterfaceExtensible* AMetaInfo);

    // The base's fields, then the protocol's part, which assigns only once it has read all:
    // what raises anywhere leaves the settings as they were.
    void DeserialiserSansPerte(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                               const std::function<void()>& ALireSuite);
    // A protocol's record in the typed stream: the XML text of an element ARacine it is
    // written into, and read from.
    static void EcrireXmlDansFlux(IFormatter* AFormateur, const Char* ARacine,
                                  const std::function<void(IElementXml*)>& AEcrire);
    static void LireXmlDuFlux(IFormatter* AFormateur,
                              const std::function<void(IElementXml*)>& ALire);

    Ref<IAccesseurEspacesModesDeLogin> FAccesseurEspaces;
    String FEntityIdForce;
    bool FEntityIdForceActif = false;
    TGUID FId{};
    TypeDelegationAuthentification FProtocole = daAucune;
    String FNom;
    TGUID FIdSourceIdentifiant{};
    bool FActif = false;
    std::vector<TGUID> FDecorations;
    std::vector<Ref<IDecorationParametresDelegationAuthentification>> FObjetsDecorations;
    TypeOrdinauxEspaces FEspaces;
    TypeModesDeLogin FModesDeLogin;
    bool FSupprime = false;
};

// --- decorations -------------------------------------------------------------------------

class TDecorateurParametresDelegationAuthentification
    : public TObjetInterfacable,
      public virtual IDecorationParametresDelegationAuthentification {
    KT_CLASSE(TDecorateurParametresDelegationAuthentification, TObjetInterfacable)
public:
    TDecorateurParametresDelegationAuthentification();
    ~TDecorateurParametresDelegationAuthentification() override;

    void SerialiserDansXml(IElementXml* AElement) override { EcrireDansXml(AElement); }
    void DeserialiserDepuisXml(IElementXml* AElement) override { LireDepuisXml(AElement); }

    // A copy of the decoration for other settings; null when it cannot be copied.
    virtual Ref<IDecorationParametresDelegationAuthentification> Dupliquer() = 0;

protected:
    virtual void EcrireDansXml(IElementXml* AElement) = 0;
    virtual void LireDepuisXml(IElementXml* AElement) = 0;
};

class IDecorationParametresAvecEntityId
    : public virtual IDecorationParametresDelegationAuthentification {
    KT_INTERFACE(IDecorationParametresAvecEntityId, "{B212889D-DB2A-4EDD-AD07-3D98FDBDD859}")
public:
    virtual String GetEntityId() = 0;
    virtual void SetEntityId(const String& AEntityId) = 0;
};

class TDecorationParametresAvecEntityId : public TDecorateurParametresDelegationAuthentification,
                                          public virtual IDecorationParametresAvecEntityId {
    KT_CLASSE(TDecorationParametresAvecEntityId, TDecorateurParametresDelegationAuthentification)
public:
    explicit TDecorationParametresAvecEntityId(String AEntityId);
    ~TDecorationParametresAvecEntityId() override;

    String GetEntityId() override { return FEntityId; }
    void SetEntityId(const String& AEntityId) override { FEntityId = AEntityId; }
    // Nothing: the entity identifier is not kept in the settings' XML.
    Ref<IDecorationParametresDelegationAuthentification> Dupliquer() override;

protected:
    void EcrireDansXml(IElementXml*) override {}
    void LireDepuisXml(IElementXml*) override {}

private:
    String FEntityId;
};

// --- factory by protocol -----------------------------------------------------------------

class IInstanciateurParametresDelegationAuthentification : public virtual IInterface {
    KT_INTERFACE(IInstanciateurParametresDelegationAuthentification,
                 "{C87CD92E-C09B-4B97-9FEC-B5555B904604}")
public:
    virtual Ref<IParametresDelegationAuthentification>
    Instancier(const TGUID& AId, const String& ANom, const TGUID& AIdSourceIdentifiant) = 0;
};

// One instantiator per protocol, none at start: the console registers none, so
// InstancierParametres answers null there. The table is released at the program's end.
class TFabriqueDelegationAuthentification : public TClasseFinalisable {
    KT_CLASSE_FINALISABLE(TFabriqueDelegationAuthentification)
public:
    // Null when no instantiator is registered for the protocol.
    static Ref<IParametresDelegationAuthentification>
    InstancierParametres(TypeDelegationAuthentification AProtocole, const TGUID& AId,
                         const String& ANom, const TGUID& AIdSourceIdentifiant);
    // For a program that needs the answers; null removes the protocol's entry.
    static void RecenserInstanciateur(TypeDelegationAuthentification AProtocole,
                                      IInstanciateurParametresDelegationAuthentification* AInst);
};
