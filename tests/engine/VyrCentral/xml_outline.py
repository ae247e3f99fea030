"""Prints the outline of an XML file as an independent parser (xml.etree) sees it: one line per
element, indented two spaces per level, "tag" or "tag=text" with the text stripped."""
import sys
import xml.etree.ElementTree as ElementTree


def walk(element, depth):
    text = (element.text or "").strip()
    print("  " * depth + element.tag + ("=" + text if text else ""))
    for child in element:
        walk(child, depth + 1)


walk(ElementTree.parse(sys.argv[1]).getroot(), 0)
