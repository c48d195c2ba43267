<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>PropostaCotacao</name>
    <message>
        <source>Participante da cotação não encontrado. Atualize sua tela.</source>
        <translation>Participante de la cotización no encontrado. Actualice su pantalla.</translation>
    </message>
    <message>
        <source>O processo de compra não possui Local de Entrega. Informe o Local de Entrega do processo antes de imprimir ou enviar a proposta.</source>
        <translation>El proceso de compra no tiene Lugar de Entrega. Informe el Lugar de Entrega del proceso antes de imprimir o enviar la propuesta.</translation>
    </message>
    <message>
        <source>O processo de compra não possui materiais solicitados. Inclua as solicitações antes de imprimir ou enviar a proposta.</source>
        <translation>El proceso de compra no tiene materiales solicitados. Incluya las solicitudes antes de imprimir o enviar la propuesta.</translation>
    </message>
    <message>
        <source>A pasta %1 não existe: a proposta não foi gravada.</source>
        <translation>La carpeta %1 no existe: la propuesta no fue grabada.</translation>
    </message>
</context>
</TS>
