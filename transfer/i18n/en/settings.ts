<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts of the settings: names of destination entries. -->
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="109">
        <source>MODEM(%s)</source>
        <translation>MODEM(%s)</translation>
    </message>
</context>
</TS>
