#pragma once
// How the HTTP server recognises a user who logs in through an identity provider for the
// first time: the mode, the provider's attribute names and the category values of each kind
// of user, in their XML and typed-stream forms. The CAS and OpenID Connect settings each hold
// one.

#include "administration/delegations/UtilitaireAuthentification.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "foundation/rtti/ChampsRTTI.h"
#include "platform/rtl/ChainesRessource.h"
#include "serialization/formats/ObjetSerialisable.h"

#include <map>
#include <memory>

class IElementXml;

extern const TChaineRessource RS_ValeurDefautAttrLogin;
extern const TChaineRessource RS_ValeurDefautAttrCategories;
extern const TChaineRessource RS_ValeurDefautAttrNom;
extern const TChaineRessource RS_ValeurDefautAttrPrenom;
extern const TChaineRessource RS_ValeurDefautAttrDateNaissance;
extern const TChaineRessource RS_ValeurDefautAttrCodePostal;
extern const TChaineRessource RS_ValeurDefautAttrIDVellary;

// The form exchanged with the server's delegation services (field by field, in this order):
// no integrator there.
struct TypePremiereReconnaissance {
    TypeModePremiereConnexion ModePremiereConnexion = mpcRefuserAcces;
    TypeNomsAttributs NomsAttributs;
    TypeFiltresCategories FiltresCategories;
};
KT_INFOS_RECORD(TypePremiereReconnaissance, KT_AUCUN_ATTRIBUT, KT_CHAMP(ModePremiereConnexion),
                KT_CHAMP(NomsAttributs), KT_CHAMP(FiltresCategories))

// From a category value to the kinds of user it means (case-sensitive keys).
using TypeCategoriesVersProfils = std::map<String, TypeProfilsUtilisateur>;

class IReconnaissancePremiereConnexion : public virtual IInterface {
    KT_INTERFACE(IReconnaissancePremiereConnexion, "{ED1EA7D5-38C6-46B5-BBE3-4B9C9A181018}")
public:
    virtual TypeModePremiereConnexion GetModePremiereConnexion() = 0;
    virtual void SetModePremiereConnexion(TypeModePremiereConnexion AMode) = 0;
    virtual TypeNomsAttributs GetNomsAttributs() = 0;
    // An empty name takes its default.
    virtual void SetNomsAttributs(const TypeNomsAttributs& ANoms) = 0;
    virtual TypeFiltresCategories GetFiltresCategories() = 0;
    virtual void SetFiltresCategories(const TypeFiltresCategories& AFiltres) = 0;
    // 0 none, 1 the integrating platform.
    virtual uint8_t GetIdentifiantIntegrateur() = 0;
    virtual void SetIdentifiantIntegrateur(uint8_t AIdentifiant) = 0;
    // Writes the values as children of AParent.
    virtual void SerialiserDansXml(const Ref<IElementXml>& AParent) = 0;
    // Reads them from the children of AElement; unknown texts take the reading defaults.
    virtual void DeserialiserDepuisXml(const Ref<IElementXml>& AElement) = 0;
    // Filters compared as multisets of exact values, order aside.
    virtual bool EstEgal(IReconnaissancePremiereConnexion* AAutre) = 0;
    virtual std::unique_ptr<TypeCategoriesVersProfils> CategoriesVersProfils() = 0;
};

class TReconnaissancePremiereConnexion : public TObjetInterfacable,
                                         public virtual IFSTout,
                                         public virtual IReconnaissancePremiereConnexion {
    KT_CLASSE(TReconnaissancePremiereConnexion, TObjetInterfacable)
public:
    // Frees itself when its last reference goes.
    TReconnaissancePremiereConnexion();

    static TypeNomsAttributs NomsAttributsParDefaut();
    static TypeFiltresCategories FiltresCategoriesParDefaut();

    TypeModePremiereConnexion GetModePremiereConnexion() override;
    void SetModePremiereConnexion(TypeModePremiereConnexion AMode) override;
    TypeNomsAttributs GetNomsAttributs() override;
    void SetNomsAttributs(const TypeNomsAttributs& ANoms) override;
    TypeFiltresCategories GetFiltresCategories() override;
    void SetFiltresCategories(const TypeFiltresCategories& AFiltres) override;
    uint8_t GetIdentifiantIntegrateur() override;
    void SetIdentifiantIntegrateur(uint8_t AIdentifiant) override;
    void SerialiserDansXml(const Ref<IElementXml>& AParent) override;
    void DeserialiserDepuisXml(const Ref<IElementXml>& AElement) override;
    bool EstEgal(IReconnaissancePremiereConnexion* AAutre) override;
    std::unique_ptr<TypeCategoriesVersProfils> CategoriesVersProfils() override;

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
    TypeModePremiereConnexion FModePremiereConnexion = mpcRefuserAcces;
    TypeNomsAttributs FNomsAttributs;
    TypeFiltresCategories FFiltresCategories;
    uint8_t FIdentifiantIntegrateur = 0;
};
