#!/usr/bin/env python3
"""Writes the colour archives in NSColorConvert/ in the layouts the platform writes: the tests read them
and the NSColorConvert fuzz target starts from them. Run it from this folder after changing a layout."""
import plistlib
from plistlib import UID

COLOR = {"$classname": "NSColor", "$classes": ["NSColor", "NSObject"]}
SPACE = {"$classname": "NSColorSpace", "$classes": ["NSColorSpace", "NSObject"]}


def xml_uids(value):
    """XML property lists have no UIDs: the platform writes {"CF$UID": n} in their place."""
    if isinstance(value, UID):
        return {"CF$UID": value.data}
    if isinstance(value, dict):
        return {key: xml_uids(item) for key, item in value.items()}
    if isinstance(value, list):
        return [xml_uids(item) for item in value]
    return value


def archive(objects, binary=True):
    top = {"$version": 100000, "$objects": ["$null"] + objects, "$archiver": "NSKeyedArchiver",
           "$top": {"root": UID(1)}}
    if binary:
        return plistlib.dumps(top, fmt=plistlib.FMT_BINARY, sort_keys=False)
    return plistlib.dumps(xml_uids(top), fmt=plistlib.FMT_XML, sort_keys=False)


files = {
    # A device RGB colour as an older system archived it.
    "device-rgb.bplist": archive([{"NSRGB": b"0 0.1645 0.21\x00", "NSColorSpace": 2, "$class": UID(2)}, COLOR]),
    # An sRGB colour as a newer system archives it: components in their own space, a Generic RGB
    # fallback, the colour space (its ICC profile shortened here).
    "srgb.bplist": archive([
        {"NSColorSpace": 1, "NSComponents": b"0.9882352941 0.1568627451 0.2784313725 1",
         "NSRGB": b"0.9568627451 0.2 0.2862745098\x00", "NSCustomColorSpace": UID(2),
         "NSLinearExposure": b"1", "$class": UID(5)},
        {"NSID": 7, "NSICC": UID(3), "$class": UID(4)},
        b"ICC profile stand-in", SPACE, COLOR]),
    "calibrated-white.bplist": archive([{"NSWhite": b"0.5 0.25\x00", "NSColorSpace": 3, "$class": UID(2)}, COLOR]),
    "catalog.bplist": archive([
        {"NSColorSpace": 6, "NSCatalogName": UID(2), "NSColorName": UID(3), "NSColor": UID(4), "$class": UID(5)},
        "System", "systemBlueColor", {"NSColorSpace": 1, "NSRGB": b"0 0.478 1\x00", "$class": UID(5)}, COLOR]),
    "calibrated-rgb.xml": archive([{"NSRGB": b"1 0.5 0.25 0.75\x00", "NSColorSpace": 1, "$class": UID(2)}, COLOR],
                                  binary=False),
}
for name, data in files.items():
    with open("NSColorConvert/" + name, "wb") as out:
        out.write(data)
