#!/usr/bin/env python3
"""Writes the unit archives in UnitArchive/ in the layout the platform writes (the unit's record, its
symbol, its converter's record, then the class records): the tests read them and the UnitArchive fuzz
target starts from them. Run it from this folder after changing a layout."""
import plistlib
from plistlib import UID

LINEAR = {"$classname": "NSUnitConverterLinear", "$classes": ["NSUnitConverterLinear", "NSUnitConverter", "NSObject"]}


def dimension(name):
    return {"$classname": name, "$classes": [name, "NSDimension", "NSUnit", "NSObject"]}


def archive(unit_class, symbol, converter, converter_class=LINEAR):
    converter = dict(converter, **{"$class": UID(4)})
    unit = {"NS.symbol": UID(2), "NS.converter": UID(3), "$class": UID(5)}
    return {
        "$version": 100000,
        "$archiver": "NSKeyedArchiver",
        "$top": {"root": UID(1)},
        "$objects": ["$null", unit, symbol, converter, converter_class, dimension(unit_class)],
    }


def xml_uids(value):
    """XML property lists have no UIDs: the platform writes {"CF$UID": n} in their place."""
    if isinstance(value, UID):
        return {"CF$UID": value.data}
    if isinstance(value, dict):
        return {key: xml_uids(item) for key, item in value.items()}
    if isinstance(value, list):
        return [xml_uids(item) for item in value]
    return value


ARCHIVES = {
    "kilometers.bplist": archive("NSUnitLength", "km", {"NS.coefficient": 1000.0, "NS.constant": 0.0}),
    "per-hours.bplist": archive("CustomUnits.UnitRate", "h⁻¹", {"NS.coefficient": 1 / 3600, "NS.constant": 0.0}),
    "celsius.xml": archive("NSUnitTemperature", "°C", {"NS.coefficient": 1.0, "NS.constant": 273.15}),
    "reciprocal-converter.bplist": archive(
        "NSUnitLength", "km", {"NS.reciprocal": 2.0},
        {"$classname": "NSUnitConverterReciprocal", "$classes": ["NSUnitConverterReciprocal", "NSUnitConverter", "NSObject"]}),
    "no-coefficient.bplist": archive("NSUnitLength", "km", {"NS.constant": 0.0}),
}

for name, value in ARCHIVES.items():
    with open("UnitArchive/" + name, "wb") as out:
        if name.endswith(".xml"):
            plistlib.dump(xml_uids(value), out, fmt=plistlib.FMT_XML)
        else:
            plistlib.dump(value, out, fmt=plistlib.FMT_BINARY)
