CREATE OR REPLACE PROCEDURE geo_kelt_adr_link_NED_SELECT(IN p_action VARCHAR(50), IN p_guid VARCHAR(38),
                                                         IN p3 VARCHAR(50), IN p4 VARCHAR(50), IN p5 VARCHAR(50),
                                                         IN p6 VARCHAR(50), IN p7 VARCHAR(50), IN p8 VARCHAR(50))
  READS SQL DATA SQL SECURITY INVOKER
  -- The delivery and receipt addresses of a document or an order:
  --   'SELECT.ObjGUID.ADR.List': the addresses linked to the document or
  --     order p_guid (inf, adres_text, GUID, AdrTyp 'Dost' or 'Odbior');
  --   'SELECT.adr_dostawy_for_kontrah', 'SELECT.adr_odbioru_for_kontrah':
  --     the addresses the counterparty p_guid offers (GUID, Inf, Adres): its
  --     main address (empty GUID: the counterparty's default), its address
  --     rows, its locations' addresses, and 'INNY_KONTRAHENT' to take an
  --     address of another counterparty;
  --   the same with '.Inny': another counterparty's list, without that row.
  -- p3 .. p8 are unused.
BEGIN
  IF p_action = 'SELECT.ObjGUID.ADR.List' THEN
    SELECT CASE l.AdrTyp WHEN 'Dost' THEN 'Dostawa' ELSE 'Odbiór' END AS inf, l.Adres AS adres_text, l.GUID,
           l.AdrTyp
      FROM geo_kelt_adr_link l
     WHERE l.objGUID = p_guid AND l.objTable IN ('opng', 'zmng') AND l.AdrTyp IN ('Dost', 'Odbior')
     ORDER BY l.AdrTyp, l.GUID;
  ELSEIF p_action IN ('SELECT.adr_dostawy_for_kontrah', 'SELECT.adr_dostawy_for_kontrah.Inny',
                      'SELECT.adr_odbioru_for_kontrah', 'SELECT.adr_odbioru_for_kontrah.Inny') THEN
    SELECT r.GUID, r.Inf, r.Adres FROM (
      SELECT '' AS GUID, 'Główny' AS Inf, IFNULL(k.AdresGlowny, '') AS Adres, 0 AS kol, '' AS klucz
        FROM kontrah k WHERE k.GUID = p_guid
      UNION ALL
      SELECT l.GUID, IFNULL((SELECT GROUP_CONCAT(t.DisplayValue ORDER BY t.Kolejnosc SEPARATOR ', ')
                               FROM geo_kelt_adr_typ t
                              WHERE t.objTable = 'kontrah' AND CONCAT(';', l.AdrTyp, ';') LIKE CONCAT('%;', t.`Value`, ';%')),
                            'Adres'),
             l.Adres, 1, l.GUID
        FROM geo_kelt_adr_link l
       WHERE l.objGUID = p_guid AND l.objTable = 'kontrah' AND EXISTS (SELECT 1 FROM kontrah k WHERE k.GUID = p_guid)
      UNION ALL
      SELECT l.GUID, LEFT(CONCAT('Lokalizacja ', n.Symbol), 60), l.Adres, 2, CONCAT(n.Symbol, l.GUID)
        FROM erp_area_nodes n
        JOIN geo_kelt_adr_link l ON l.objGUID = n.GUID AND l.objTable = 'erp_area_nodes'
       WHERE n.KontrGUID = p_guid AND n.Type = 'LOC' AND n.deleted = 0
      UNION ALL
      SELECT 'INNY_KONTRAHENT', 'Inny', 'Adres innego kontrahenta...', 3, ''
        FROM DUAL WHERE p_action NOT LIKE '%.Inny'
    ) r ORDER BY r.kol, r.klucz;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'geo_kelt_adr_link_NED_SELECT: nieznana operacja.';
  END IF;
END
