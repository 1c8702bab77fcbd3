#pragma once
// A process-wide registry from type identity to one entry of T, each type worked out once
// (by the derived registry's CalculerInfo) and kept, empty answers included.

#include "platform/rtl/InfosTypes.h"

#include <memory>
#include <unordered_map>

template <class Derivee, class T>
class TSingletonInfosGlobales {
public:
    static T GetInfo(PTypeInfo AType, int32_t ALargeur) {
        auto& dictionnaire = Dictionnaire();
        if (const auto it = dictionnaire.find(AType); it != dictionnaire.end()) return it->second;
        T info = Derivee::CalculerInfo(AType, ALargeur);
        dictionnaire.emplace(AType, info);
        return info;
    }

    // An entry made before any look-up (the registry's start-up entries).
    static void Recenser(PTypeInfo AType, T AInfo) {
        Dictionnaire().insert_or_assign(AType, std::move(AInfo));
    }

    static bool Connait(PTypeInfo AType) { return Dictionnaire().count(AType) != 0; }

    // Created at start-up, destroyed at the end (releasing what the entries hold).
    static void CreerRegistre() {
        Stockage() = std::make_unique<std::unordered_map<PTypeInfo, T>>();
    }
    static void DetruireRegistre() { Stockage().reset(); }

private:
    static std::unique_ptr<std::unordered_map<PTypeInfo, T>>& Stockage() {
        static std::unique_ptr<std::unordered_map<PTypeInfo, T>> stockage;
        return stockage;
    }
    static std::unordered_map<PTypeInfo, T>& Dictionnaire() {
        auto& stockage = Stockage();
        if (!stockage) CreerRegistre();
        return *stockage;
    }
};
