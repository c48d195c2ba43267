<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_CotacaoCompra</name>
    <message>
        <source>Compra de Suprimentos</source>
        <translation>Supplies Purchasing</translation>
    </message>
</context>
</TS>
