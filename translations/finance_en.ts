<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_CondicaoPagamentoCompra</name>
    <message>
        <source>Condições Pagamento</source>
        <translation>Payment Terms</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Desconto(%)</source>
        <translation>Discount(%)</translation>
    </message>
    <message>
        <source>Globais</source>
        <translation>Global</translation>
    </message>
</context>
<context>
    <name>TF_CondicaoPagamentoCompraDetalhe</name>
    <message>
        <source>Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Attention! This Supplier is deactivated in the System. Check the Entity Register! </translation>
    </message>
    <message>
        <source>Detalhes Condição Pagamento</source>
        <translation>Payment Term Details</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Desconto</source>
        <translation>Discount</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Pesquisa Fornecedor (F3)</source>
        <translation>Search Supplier (F3)</translation>
    </message>
    <message>
        <source>Parcelas</source>
        <translation>Instalments</translation>
    </message>
    <message>
        <source>Inclui Itens Pedido</source>
        <translation>Add Instalment</translation>
    </message>
    <message>
        <source>Exclui Itens Pedido</source>
        <translation>Delete Instalment</translation>
    </message>
    <message>
        <source>Forma Pagamento</source>
        <translation>Payment Method</translation>
    </message>
    <message>
        <source>Percentual</source>
        <translation>Percentage</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Gerar Adiantamento</source>
        <translation>Generate Advance</translation>
    </message>
    <message>
        <source>Soma do percentual das parcelas não atingiu 100%</source>
        <translation>The instalments' percentages do not add up to 100%</translation>
    </message>
    <message>
        <source>Fornecedor inexistente ou inativo!</source>
        <translation>Supplier does not exist or is inactive!</translation>
    </message>
    <message>
        <source>Atenção! Não é permitido selecionar Gerar Adiantamento em Condição de Pagamento diferente de à vista</source>
        <translation>Attention! Generate Advance may only be selected for a cash payment term</translation>
    </message>
    <message>
        <source>Atenção! Forma de Pagamento não cadatrada!</source>
        <translation>Attention! Payment method not registered!</translation>
    </message>
</context>
</TS>
