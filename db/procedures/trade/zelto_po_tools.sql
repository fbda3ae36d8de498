CREATE OR REPLACE PROCEDURE zelto_po_tools(IN p_action VARCHAR(50), IN p_guid VARCHAR(38), IN p_data DATE,
                                           IN p4 VARCHAR(255), IN p5 VARCHAR(255), IN p6 VARCHAR(255),
                                           IN p7 VARCHAR(255), IN p8 VARCHAR(255))
  READS SQL DATA SQL SECURITY INVOKER
  -- 'select.po.IdnTowrChange': the goods row a document position takes when
  -- its goods change (p_guid the goods' GUID, p_data the document's sale
  -- date): the symbol, name, VAT id, unit, service mark, package size,
  -- category columns 0..4, minimum price, PKWiU, the minimum mark-up and the
  -- purchase net price (the price checks of the position), the duty rate,
  -- product fee, days of validity, returnable packaging, the four info texts,
  -- the weight and the remark for the seller, and for an order's line the
  -- supplier's package size, the minimum order quantity and the waiting
  -- time. No row for unknown goods.
BEGIN
  IF p_action IS NULL OR p_action <> 'select.po.IdnTowrChange' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_po_tools: nieznana operacja.';
  END IF;
  SELECT T.GUID, T.Symbol, T.Nazwa, T.Vat, T.Jednostka, T.Usluga, T.ilewopakowaniu,
         T.katcol0, T.katcol1, T.katcol2, T.katcol3, T.katcol4, T.cena_minimalna, T.pkwiu,
         T.Narzut_min, T.cenazkpnet, T.stawkacla, T.oplata_produktowa, T.dni_waznosci, T.opakowanie_zwrotne,
         T.info, T.info2, T.info3, T.info4, T.waga, T.uwagi_dla_sprzedajacego, T.jpkgtu, T.opakowanie_d,
         T.min_ord_quant, T.CzasOczekiwania
    FROM TowrNg T
   WHERE T.GUID = p_guid;
END
