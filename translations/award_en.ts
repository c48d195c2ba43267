<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_CotacaoCompraEnviarOrdemCompra</name>
    <message>
        <location filename="../src/award/U_CotacaoCompraEnviarOrdemCompra.cpp" line="+156"/>
        <source>Enviar Orden(s) de Compra</source>
        <translation>Send Purchase Order(s)</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+2"/>
        <source>&amp;Enviar</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Enviar a(s) orden(s) de compra</source>
        <translation>Send the purchase order(s)</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+2"/>
        <source>Se&amp;lecionar Todos</source>
        <translation>Se&amp;lect All</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Selecionar todos os fornecedores</source>
        <translation>Select all suppliers</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Remetente</source>
        <translation>Sender</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Formato Envio</source>
        <translation>Send Format</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Enviar</source>
        <translation>Send</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Impresso</source>
        <translation>Printed</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Web</source>
        <translation>Web</translation>
    </message>
    <message>
        <location line="+119"/>
        <source>É necessário informar o(s) fornecedor(es) que deseja enviar a ordem de compra !</source>
        <translation>You must select the supplier(s) to send the purchase order to !</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Deseja enviar o E-Mail para todos os fornecedores selecionados ?</source>
        <translation>Do you want to send the E-Mail to all selected suppliers ?</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra, aba Compras nos Parâmetros Materiais. Por favor verifique.</source>
        <translation>ATTENTION! The Automatic Text of the Purchase Order group, Purchasing tab of the Materials Parameters, was not set. Please check.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ATENÇÃO! Não foi encontrado o cadastro de Processo de Notificação. Por favor verifique.</source>
        <translation>ATTENTION! The Notification Process record was not found. Please check.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>ATENÇÃO: Não existe dados para o Envio do email. Por favor verifique os parâmetros no Cadastro de Empresa.</source>
        <translation>ATTENTION: There is no data for sending the email. Please check the parameters in the Company record.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>ATENÇÃO! O Remetente não foi informado no cadastro de Processo notificação. Por favor verifique.</source>
        <translation>ATTENTION! The Sender was not set in the Notification Process record. Please check.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra nos Parâmetros Materiais. Por favor verifique.</source>
        <translation>ATTENTION! The Automatic Text of the Purchase Order group in the Materials Parameters was not set. Please check.</translation>
    </message>
    <message>
        <location line="+28"/>
        <location line="+6"/>
        <source>Não foi possível criar a pasta temporária da ordem de compra.</source>
        <translation>The purchase order&apos;s temporary folder could not be created.</translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+13"/>
        <source>Arquivo: </source>
        <translation>File: </translation>
    </message>
    <message>
        <location line="-13"/>
        <source> Processo: </source>
        <translation> Process: </translation>
    </message>
    <message>
        <location line="+13"/>
        <source> Solicitação: </source>
        <translation> Request: </translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>The file &quot;%1&quot; could not be written: %2</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>A Ordem de Compra %1 não possui itens aprovados e não foi enviada.</source>
        <translation>Purchase Order %1 has no approved lines and was not sent.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>ATENÇÃO: Cada arquivo anexado deverá ter no máximo </source>
        <translation>ATTENTION: Each attached file may have at most </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Mb.</source>
        <translation> Mb.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Os Arquivos abaixo não serão anexados.</source>
        <translation>The Files below will not be attached.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>ATENÇÃO: Erro ao gerar a notificação de email. Por favor tente novamente.</source>
        <translation>ATTENTION: Error creating the email notification. Please try again.</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheFechamento</name>
    <message>
        <source>Ordem de Compra</source>
        <translation>Purchase Order</translation>
    </message>
    <message>
        <source>Processo</source>
        <translation>Process</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>Frete</source>
        <translation>Freight</translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation>Issue Date</translation>
    </message>
    <message>
        <source>Prazo Entrega</source>
        <translation>Delivery Term</translation>
    </message>
    <message>
        <source>Previsão Entrega</source>
        <translation>Expected Delivery</translation>
    </message>
    <message>
        <source>Condição Pagamento</source>
        <translation>Payment Term</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>Subtotal</source>
        <translation>Subtotal</translation>
    </message>
    <message>
        <source>IPI</source>
        <translation>IPI</translation>
    </message>
    <message>
        <source>ICMS</source>
        <translation>ICMS</translation>
    </message>
    <message>
        <source>ICMS ST</source>
        <translation>ICMS ST</translation>
    </message>
    <message>
        <source>Desconto</source>
        <translation>Discount</translation>
    </message>
    <message>
        <source>Acréscimo</source>
        <translation>Surcharge</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Fechamento Cotação de Compra</source>
        <translation>Purchase Quotation Closing</translation>
    </message>
    <message>
        <source>&amp;Enviar Aprovação</source>
        <translation>&amp;Send for Approval</translation>
    </message>
    <message>
        <source>Enviar para Aprovação</source>
        <translation>Send for approval</translation>
    </message>
    <message>
        <source>&amp;Desfazer Fechamento</source>
        <translation>&amp;Undo Closing</translation>
    </message>
    <message>
        <source>Alterar Vencimentos</source>
        <translation>Change Due Dates</translation>
    </message>
    <message>
        <source>Condição de Pagamento:</source>
        <translation>Payment term:</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Brand</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Vl. Unitário</source>
        <translation>Unit Price</translation>
    </message>
    <message>
        <source>ICMS %</source>
        <translation>ICMS %</translation>
    </message>
    <message>
        <source>IPI %</source>
        <translation>IPI %</translation>
    </message>
    <message>
        <source>ST</source>
        <translation>ST</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Due Date</translation>
    </message>
    <message>
        <source>Parcela</source>
        <translation>Instalment</translation>
    </message>
    <message>
        <source>Dias</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>Forma Pagamento</source>
        <translation>Payment Method</translation>
    </message>
    <message>
        <source>Dados Pagamento</source>
        <translation>Payment Data</translation>
    </message>
    <message>
        <source>Atenção! Não existem Parcelas cadastradas para a Condição de Pagamento informada. Por favor, verifique!</source>
        <translation>Attention! The payment term given has no instalments. Please check!</translation>
    </message>
    <message>
        <source>Informe a data de vencimento da parcela.</source>
        <translation>Give the instalment&apos;s due date.</translation>
    </message>
    <message>
        <source>Informe o valor da parcela.</source>
        <translation>Give the instalment&apos;s amount.</translation>
    </message>
    <message>
        <source>Atenção! O prazo médio dos vencimentos ultrapassou o limite de dias de tolerância parametrizado (%1 dias) nos parâmetros de Compra.</source>
        <translation>Attention! The due dates&apos; average term exceeds the tolerance set in the purchase parameters (%1 days).</translation>
    </message>
    <message>
        <source>Atenção! O prazo médio dos vencimentos ultrapassou o limite de dias de tolerância parametrizado (%1 %) nos parâmetros de Compra.</source>
        <translation>Attention! The due dates&apos; average term exceeds the tolerance set in the purchase parameters (%1 %).</translation>
    </message>
    <message>
        <source>As Ordens de Compra deste processo já foram enviadas para aprovação por outro usuário! Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! </source>
        <translation>The purchase orders of this process were already sent for approval by another user! Please leave and enter this Purchase Process again to refresh your screen! </translation>
    </message>
    <message>
        <source>Não é possível utilizar essa Forma de Pagamento porque o Fornecedor %1 está com a Preferência de Pagamento e Dados Bancários incompletos! Por favor, preencha essas informações no Cadastro da Entidade / Fornecedor para prosseguir!</source>
        <translation>This payment method cannot be used: supplier %1 has an incomplete payment preference and bank data! Please complete them in the Entity / Supplier record to go on!</translation>
    </message>
    <message>
        <source>Todas as Ordens de Compra relacionadas a esse processo serão enviados para aprovação! Confirma?</source>
        <translation>Every purchase order of this process will be sent for approval! Confirm?</translation>
    </message>
    <message>
        <source>Atenção! Ordem de Compra (%1), não confere os valores das parcelas com os valores da compra, total das parcelas (%2), total da compra (%3).</source>
        <translation>Attention! Purchase order (%1): the instalments do not match the purchase, instalments total (%2), purchase total (%3).</translation>
    </message>
    <message>
        <source>Este processo, cancelará as ordens de compra que foram liberadas para aprovação, deseja continuar ?</source>
        <translation>This will cancel the purchase orders released for approval. Continue?</translation>
    </message>
    <message>
        <source>As ordens de compra do processo %1 não foram excluídas.</source>
        <translation>The purchase orders of process %1 were not deleted.</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheFechamentoCondicao</name>
    <message>
        <source>Alterar Vencimento</source>
        <translation>Change Due Date</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Due Date</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Forma Pagamento</source>
        <translation>Payment Method</translation>
    </message>
    <message>
        <source>Dados Pagamento</source>
        <translation>Payment Data</translation>
    </message>
    <message>
        <source>Escolher a preferência de pagamento do fornecedor</source>
        <translation>Choose the supplier&apos;s payment preference</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheVencedores</name>
    <message>
        <source>Vencedores</source>
        <translation>Winners</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Vencedor</source>
        <translation>Winner</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Informe para cada vencedor uma quantidade maior que zero, e para os demais uma quantidade que não seja negativa.</source>
        <translation>Enter a quantity above zero for each winner, and a quantity that is not negative for the others.</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheVencedoresJustificativa</name>
    <message>
        <source>Justificativa</source>
        <translation>Justification</translation>
    </message>
    <message>
        <source>Digite a justificativa por adicionar/remover vencedores na proposta de compra</source>
        <translation>Type the justification for adding/removing winners in the purchase proposal</translation>
    </message>
    <message>
        <source>Digite a justificativa por informar quantidade maior que a solicitada</source>
        <translation>Type the justification for a quantity above the requested one</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>É necessário informar a justificativa por adicionar/remover vencedores no Processo de Compra!</source>
        <translation>A justification for adding/removing winners in the Purchase Process is required!</translation>
    </message>
    <message>
        <source>É necessário informar a justificativa por informar quantidade maior que a solicitada!</source>
        <translation>A justification for a quantity above the requested one is required!</translation>
    </message>
</context>
</TS>
