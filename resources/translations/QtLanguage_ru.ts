<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>MainWindow</name>
    <message>
        <source>Quelt PK-40</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quelt PK-44</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quelt HB-5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quelt HB-6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unjoined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor breakage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, update device firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sleep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No coverage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registered LTE Cat M1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registered LTE Cat NB1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registered GSM 2G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autonomous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Common</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Movement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CLASS C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CLASS A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>15mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>20mm</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
