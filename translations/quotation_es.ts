<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_CotacaoCompra</name>
    <message>
        <source>Recebimento em Atraso</source>
        <translation>Recepción Atrasada</translation>
    </message>
    <message>
        <source>Recebimento Parcial</source>
        <translation>Recepción Parcial</translation>
    </message>
    <message>
        <source>Recebimento Integral</source>
        <translation>Recepción Total</translation>
    </message>
    <message>
        <source>Compra de Suprimentos</source>
        <translation>Compra de Suministros</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>En&amp;viar O.C.</source>
        <translation>En&amp;viar O.C.</translation>
    </message>
    <message>
        <source>Enviar a(s) orden(s) de compra do processo selecionado</source>
        <translation>Enviar la(s) orden(es) de compra del proceso seleccionado</translation>
    </message>
    <message>
        <source>Histórico Prorrogação</source>
        <translation>Historial Prórroga</translation>
    </message>
    <message>
        <source>Histórico de Prorrogação do processo selecionado</source>
        <translation>Historial de prórroga del proceso seleccionado</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Pendente</source>
        <translation>Pendiente</translation>
    </message>
    <message>
        <source>Liberado Aprovação</source>
        <translation>Liberado Aprobación</translation>
    </message>
    <message>
        <source>Aprovado</source>
        <translation>Aprobado</translation>
    </message>
    <message>
        <source>Reprovado</source>
        <translation>Rechazado</translation>
    </message>
    <message>
        <source>Aguardando Recebimento</source>
        <translation>Esperando Recepción</translation>
    </message>
    <message>
        <source>Recebidas</source>
        <translation>Recibidas</translation>
    </message>
    <message>
        <source>Baixadas</source>
        <translation>Dadas de Baja</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Mês</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source>Processo</source>
        <translation>Proceso</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Redespacho</source>
        <translation>Redespacho</translation>
    </message>
    <message>
        <source>Contrato</source>
        <translation>Contrato</translation>
    </message>
    <message>
        <source>Abertura</source>
        <translation>Apertura</translation>
    </message>
    <message>
        <source>Cotações</source>
        <translation>Cotizaciones</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Local Entrega</source>
        <translation>Lugar Entrega</translation>
    </message>
    <message>
        <source>Orden(s) Compra</source>
        <translation>Orden(es) Compra</translation>
    </message>
    <message>
        <source>Total: ,0</source>
        <translation>Total: ,0</translation>
    </message>
    <message>
        <source>O envio das ordens de compra ainda não está disponível nesta versão.</source>
        <translation>El envío de las órdenes de compra aún no está disponible en esta versión.</translation>
    </message>
    <message>
        <source>Erro ao comunicar com o servidor referente ao Processo WEB!</source>
        <translation>¡Error al comunicarse con el servidor del Proceso WEB!</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalhe</name>
    <message>
        <source>Detalhes Compra de Suprimentos</source>
        <translation>Detalles Compra de Suministros</translation>
    </message>
    <message>
        <source>Processo</source>
        <translation>Proceso</translation>
    </message>
    <message>
        <source>Abertura</source>
        <translation>Apertura</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Local Entrega</source>
        <translation>Lugar Entrega</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraHistorico</name>
    <message>
        <source>Histórico de Alterações Efetuadas</source>
        <translation>Historial de Cambios Efectuados</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Valor Anterior</source>
        <translation>Valor Anterior</translation>
    </message>
    <message>
        <source>Valor Novo</source>
        <translation>Valor Nuevo</translation>
    </message>
</context>
</TS>
