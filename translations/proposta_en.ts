<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>PropostaCotacao</name>
    <message>
        <source>Participante da cotação não encontrado. Atualize sua tela.</source>
        <translation>Quotation participant not found. Refresh your screen.</translation>
    </message>
    <message>
        <source>O processo de compra não possui Local de Entrega. Informe o Local de Entrega do processo antes de imprimir ou enviar a proposta.</source>
        <translation>The purchase process has no Delivery Place. Enter the process's Delivery Place before printing or sending the proposal.</translation>
    </message>
    <message>
        <source>O processo de compra não possui materiais solicitados. Inclua as solicitações antes de imprimir ou enviar a proposta.</source>
        <translation>The purchase process has no requested materials. Add the requests before printing or sending the proposal.</translation>
    </message>
    <message>
        <source>A pasta %1 não existe: a proposta não foi gravada.</source>
        <translation>The folder %1 does not exist: the proposal was not saved.</translation>
    </message>
</context>
</TS>
