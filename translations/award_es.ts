<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_CotacaoCompraEnviarOrdemCompra</name>
    <message>
        <location filename="../src/award/U_CotacaoCompraEnviarOrdemCompra.cpp" line="+156"/>
        <source>Enviar Orden(s) de Compra</source>
        <translation>Enviar Orden(es) de Compra</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+2"/>
        <source>&amp;Enviar</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Enviar a(s) orden(s) de compra</source>
        <translation>Enviar la(s) orden(es) de compra</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+2"/>
        <source>Se&amp;lecionar Todos</source>
        <translation>Se&amp;leccionar Todos</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Selecionar todos os fornecedores</source>
        <translation>Seleccionar todos los proveedores</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Remetente</source>
        <translation>Remitente</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Formato Envio</source>
        <translation>Formato Envío</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Enviar</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Impresso</source>
        <translation>Impreso</translation>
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
        <translation>¡Es necesario informar el(los) proveedor(es) a los que desea enviar la orden de compra !</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Deseja enviar o E-Mail para todos os fornecedores selecionados ?</source>
        <translation>¿Desea enviar el E-Mail a todos los proveedores seleccionados ?</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra, aba Compras nos Parâmetros Materiais. Por favor verifique.</source>
        <translation>¡ATENCIÓN! No se informó el Texto Automático del grupo Orden Compra, pestaña Compras en los Parámetros Materiales. Por favor verifique.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ATENÇÃO! Não foi encontrado o cadastro de Processo de Notificação. Por favor verifique.</source>
        <translation>¡ATENCIÓN! No se encontró el registro de Proceso de Notificación. Por favor verifique.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>ATENÇÃO: Não existe dados para o Envio do email. Por favor verifique os parâmetros no Cadastro de Empresa.</source>
        <translation>ATENCIÓN: No existen datos para el Envío del email. Por favor verifique los parámetros en el Registro de Empresa.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>ATENÇÃO! O Remetente não foi informado no cadastro de Processo notificação. Por favor verifique.</source>
        <translation>¡ATENCIÓN! El Remitente no fue informado en el registro de Proceso notificación. Por favor verifique.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra nos Parâmetros Materiais. Por favor verifique.</source>
        <translation>¡ATENCIÓN! No se informó el Texto Automático del grupo Orden Compra en los Parámetros Materiales. Por favor verifique.</translation>
    </message>
    <message>
        <location line="+28"/>
        <location line="+6"/>
        <source>Não foi possível criar a pasta temporária da ordem de compra.</source>
        <translation>No fue posible crear la carpeta temporal de la orden de compra.</translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+13"/>
        <source>Arquivo: </source>
        <translation>Archivo: </translation>
    </message>
    <message>
        <location line="-13"/>
        <source> Processo: </source>
        <translation> Proceso: </translation>
    </message>
    <message>
        <location line="+13"/>
        <source> Solicitação: </source>
        <translation> Solicitud: </translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>No fue posible grabar el archivo &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>A Ordem de Compra %1 não possui itens aprovados e não foi enviada.</source>
        <translation>La Orden de Compra %1 no tiene ítems aprobados y no fue enviada.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>ATENÇÃO: Cada arquivo anexado deverá ter no máximo </source>
        <translation>ATENCIÓN: Cada archivo adjunto deberá tener como máximo </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Mb.</source>
        <translation> Mb.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Os Arquivos abaixo não serão anexados.</source>
        <translation>Los Archivos abajo no serán adjuntados.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>ATENÇÃO: Erro ao gerar a notificação de email. Por favor tente novamente.</source>
        <translation>ATENCIÓN: Error al generar la notificación de email. Por favor intente nuevamente.</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheFechamento</name>
    <message>
        <source>Ordem de Compra</source>
        <translation>Orden de Compra</translation>
    </message>
    <message>
        <source>Processo</source>
        <translation>Proceso</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Moneda</translation>
    </message>
    <message>
        <source>Frete</source>
        <translation>Flete</translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation>Fecha Emisión</translation>
    </message>
    <message>
        <source>Prazo Entrega</source>
        <translation>Plazo Entrega</translation>
    </message>
    <message>
        <source>Previsão Entrega</source>
        <translation>Previsión Entrega</translation>
    </message>
    <message>
        <source>Condição Pagamento</source>
        <translation>Condición Pago</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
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
        <translation>Descuento</translation>
    </message>
    <message>
        <source>Acréscimo</source>
        <translation>Recargo</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Fechamento Cotação de Compra</source>
        <translation>Cierre de Cotización de Compra</translation>
    </message>
    <message>
        <source>&amp;Enviar Aprovação</source>
        <translation>&amp;Enviar Aprobación</translation>
    </message>
    <message>
        <source>Enviar para Aprovação</source>
        <translation>Enviar para Aprobación</translation>
    </message>
    <message>
        <source>&amp;Desfazer Fechamento</source>
        <translation>&amp;Deshacer Cierre</translation>
    </message>
    <message>
        <source>Alterar Vencimentos</source>
        <translation>Alterar Vencimientos</translation>
    </message>
    <message>
        <source>Condição de Pagamento:</source>
        <translation>Condición de Pago:</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Und</translation>
    </message>
    <message>
        <source>Vl. Unitário</source>
        <translation>Vl. Unitario</translation>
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
        <translation>Valor</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Vencimiento</translation>
    </message>
    <message>
        <source>Parcela</source>
        <translation>Cuota</translation>
    </message>
    <message>
        <source>Dias</source>
        <translation>Días</translation>
    </message>
    <message>
        <source>Forma Pagamento</source>
        <translation>Forma Pago</translation>
    </message>
    <message>
        <source>Dados Pagamento</source>
        <translation>Datos Pago</translation>
    </message>
    <message>
        <source>Atenção! Não existem Parcelas cadastradas para a Condição de Pagamento informada. Por favor, verifique!</source>
        <translation>¡Atención! No existen Cuotas registradas para la Condición de Pago informada. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Informe a data de vencimento da parcela.</source>
        <translation>Informe la fecha de vencimiento de la cuota.</translation>
    </message>
    <message>
        <source>Informe o valor da parcela.</source>
        <translation>Informe el valor de la cuota.</translation>
    </message>
    <message>
        <source>Atenção! O prazo médio dos vencimentos ultrapassou o limite de dias de tolerância parametrizado (%1 dias) nos parâmetros de Compra.</source>
        <translation>¡Atención! El plazo medio de los vencimientos superó el límite de días de tolerancia parametrizado (%1 días) en los parámetros de Compra.</translation>
    </message>
    <message>
        <source>Atenção! O prazo médio dos vencimentos ultrapassou o limite de dias de tolerância parametrizado (%1 %) nos parâmetros de Compra.</source>
        <translation>¡Atención! El plazo medio de los vencimientos superó el límite de días de tolerancia parametrizado (%1 %) en los parámetros de Compra.</translation>
    </message>
    <message>
        <source>As Ordens de Compra deste processo já foram enviadas para aprovação por outro usuário! Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! </source>
        <translation>¡Las Órdenes de Compra de este proceso ya fueron enviadas para aprobación por otro usuario! Por favor, salga y entre nuevamente en este Proceso de Compra para Actualizar su pantalla! </translation>
    </message>
    <message>
        <source>Não é possível utilizar essa Forma de Pagamento porque o Fornecedor %1 está com a Preferência de Pagamento e Dados Bancários incompletos! Por favor, preencha essas informações no Cadastro da Entidade / Fornecedor para prosseguir!</source>
        <translation>¡No es posible utilizar esta Forma de Pago porque el Proveedor %1 tiene la Preferencia de Pago y los Datos Bancarios incompletos! ¡Por favor, complete esa información en el Registro de la Entidad / Proveedor para proseguir!</translation>
    </message>
    <message>
        <source>Todas as Ordens de Compra relacionadas a esse processo serão enviados para aprovação! Confirma?</source>
        <translation>¡Todas las Órdenes de Compra relacionadas a este proceso serán enviadas para aprobación! ¿Confirma?</translation>
    </message>
    <message>
        <source>Atenção! Ordem de Compra (%1), não confere os valores das parcelas com os valores da compra, total das parcelas (%2), total da compra (%3).</source>
        <translation>¡Atención! Orden de Compra (%1), los valores de las cuotas no coinciden con los valores de la compra, total de las cuotas (%2), total de la compra (%3).</translation>
    </message>
    <message>
        <source>Este processo, cancelará as ordens de compra que foram liberadas para aprovação, deseja continuar ?</source>
        <translation>Este proceso cancelará las órdenes de compra que fueron liberadas para aprobación, ¿desea continuar?</translation>
    </message>
    <message>
        <source>As ordens de compra do processo %1 não foram excluídas.</source>
        <translation>Las órdenes de compra del proceso %1 no fueron excluidas.</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheFechamentoCondicao</name>
    <message>
        <source>Alterar Vencimento</source>
        <translation>Alterar Vencimiento</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Vencimiento</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Forma Pagamento</source>
        <translation>Forma Pago</translation>
    </message>
    <message>
        <source>Dados Pagamento</source>
        <translation>Datos Pago</translation>
    </message>
    <message>
        <source>Escolher a preferência de pagamento do fornecedor</source>
        <translation>Elegir la preferencia de pago del proveedor</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheVencedores</name>
    <message>
        <source>Vencedores</source>
        <translation>Ganadores</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Und</translation>
    </message>
    <message>
        <source>Vencedor</source>
        <translation>Ganador</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Informe para cada vencedor uma quantidade maior que zero, e para os demais uma quantidade que não seja negativa.</source>
        <translation>Informe para cada ganador una cantidad mayor que cero, y para los demás una cantidad que no sea negativa.</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheVencedoresJustificativa</name>
    <message>
        <source>Justificativa</source>
        <translation>Justificación</translation>
    </message>
    <message>
        <source>Digite a justificativa por adicionar/remover vencedores na proposta de compra</source>
        <translation>Escriba la justificación por agregar/quitar ganadores en la propuesta de compra</translation>
    </message>
    <message>
        <source>Digite a justificativa por informar quantidade maior que a solicitada</source>
        <translation>Escriba la justificación por informar una cantidad mayor que la solicitada</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>É necessário informar a justificativa por adicionar/remover vencedores no Processo de Compra!</source>
        <translation>¡Es necesario informar la justificación por agregar/quitar ganadores en el Proceso de Compra!</translation>
    </message>
    <message>
        <source>É necessário informar a justificativa por informar quantidade maior que a solicitada!</source>
        <translation>¡Es necesario informar la justificación por informar una cantidad mayor que la solicitada!</translation>
    </message>
</context>
</TS>
