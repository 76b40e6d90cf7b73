#pragma once

#include "params/core/ConstList.h"
#include "params/core/ModelTable.h"

#include <cstddef>
#include <cstdint>

// Consecutive state ids; a single id is a run of one.
struct IdRun
{
    uint16_t first;
    uint16_t last;

    constexpr size_t size() const { return size_t(last - first) + 1; }
};

// Where a model stands in one of the model choosers: its position from 1 (0
// when that chooser does not list it) and its name, an untranslated source
// text of the "MainWindow" context.
struct ChooserPlace
{
    uint8_t position = 0;
    const char* name = nullptr;
};

// Everything the configurator knows about one model, in one place: how its line
// behaves and where it is shown (`line`), its names in the choosers, the
// settings it carries (in the order they are read), the state values it
// reports (in the order they are read), the settings checked against each other
// before a write, and the settings it carries that no field edits, with why.
struct ModelDescription
{
    ModelRow line{};
    ChooserPlace configuration;
    ChooserPlace production;
    ChooserPlace meterVariant;
    ConstList<uint16_t> settings;
    ConstList<IdRun> state;
    ConstList<OrderedLimits> limits;
    ConstList<UnboundSetting> unbound;

    constexpr ModelDescription inConfiguration(uint8_t position, const char* name) const
    {
        ModelDescription model = *this;
        model.configuration = {position, name};
        return model;
    }
    // Under its configuration name unless given another.
    constexpr ModelDescription inProduction(uint8_t position, const char* name = nullptr) const
    {
        ModelDescription model = *this;
        model.production = {position, name != nullptr ? name : configuration.name};
        return model;
    }
    constexpr ModelDescription asMeterVariant(uint8_t position, const char* name) const
    {
        ModelDescription model = *this;
        model.meterVariant = {position, name};
        return model;
    }
    template <size_t N> constexpr ModelDescription withSettings(const uint16_t (&ids)[N]) const
    {
        ModelDescription model = *this;
        model.settings = {ids, N};
        return model;
    }
    template <size_t N> constexpr ModelDescription withState(const IdRun (&runs)[N]) const
    {
        ModelDescription model = *this;
        model.state = {runs, N};
        return model;
    }
    template <size_t N>
    constexpr ModelDescription withLimits(const OrderedLimits (&ordered)[N]) const
    {
        ModelDescription model = *this;
        model.limits = {ordered, N};
        return model;
    }
    template <size_t N>
    constexpr ModelDescription withUnbound(const UnboundSetting (&unboundOnes)[N]) const
    {
        ModelDescription model = *this;
        model.unbound = {unboundOnes, N};
        return model;
    }
};
