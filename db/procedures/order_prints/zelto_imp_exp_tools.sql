CREATE OR REPLACE PROCEDURE zelto_imp_exp_tools(IN p_klucz VARCHAR(40), IN p_guid VARCHAR(38), IN p_a VARCHAR(100),
                                                IN p_b VARCHAR(100), IN p_c VARCHAR(100), IN p_d VARCHAR(100),
                                                IN p_e VARCHAR(100))
  READS SQL DATA SQL SECURITY DEFINER
  -- The program's text exports of one object.
  --  'ZM_EXPORT_TXT' one row with "tekst": the order p_guid the session's
  --  person may see (_fr_zamowienie_widzi) as lines separated by CR LF,
  --  fields by ";": "ZM;<number>;<issue date>;<due date>;<counterparty's
  --  symbol>;<NIP>;<name>", then one line per position of the current
  --  version "<lp>;<symbol>;<name>;<quantity>;<unit>;<net price>;<net
  --  value>", numbers with a dot and four decimals, dates as YYYY-MM-DD.
  --  The remaining arguments are not used by this key.
BEGIN
  DECLARE v_wersja INT;
  IF p_klucz <> 'ZM_EXPORT_TXT' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznany klucz eksportu.';
  END IF;
  SET v_wersja = _fr_zamowienie_widzi(p_guid);
  SELECT CONCAT_WS('\r\n',
           CONCAT_WS(';', 'ZM', REPLACE(z.nrzamw, ';', ','), IFNULL(DATE_FORMAT(z.datawystaw, '%Y-%m-%d'), ''),
                     IFNULL(DATE_FORMAT(z.terminrealizacji, '%Y-%m-%d'), ''),
                     REPLACE(COALESCE(k.symbol, z.kontrsymbol), ';', ','), REPLACE(COALESCE(k.nip, ''), ';', ','),
                     REPLACE(COALESCE(k.nazwa, ''), ';', ',')),
           (SELECT GROUP_CONCAT(CONCAT_WS(';', x.lp, REPLACE(x.symbol, ';', ','), REPLACE(x.nazwa, ';', ','),
                                          CAST(x.ilosc AS CHAR), REPLACE(x.jedn, ';', ','),
                                          CAST(x.cenanet AS CHAR), CAST(x.wartnet AS CHAR))
                                ORDER BY x.lp SEPARATOR '\r\n')
              FROM (SELECT ROW_NUMBER() OVER (ORDER BY p.lp, p.idn) AS lp,
                           COALESCE(NULLIF(p.towrsymb, ''), t.symbol, '') AS symbol,
                           COALESCE(NULLIF(p.towrnazwa, ''), t.nazwa, '') AS nazwa, p.ilosc,
                           COALESCE(j.Nazwa, '') AS jedn, p.cenanet, p.wartnet
                      FROM @AUTH@.zmpo p LEFT JOIN @AUTH@.TowrNg t ON t.GUID = p.idntowr
                      LEFT JOIN @AUTH@.Jednostki j ON j.idn = IF(p.jednostka <> 0, p.jednostka, t.jednostka)
                     WHERE p.idnng = p_guid AND p.wersja = v_wersja) x)) AS tekst
    FROM @AUTH@.zmng z LEFT JOIN @AUTH@.kontrah k ON k.GUID = z.kontrGUID AND z.kontrGUID <> ''
   WHERE z.GUID = p_guid LIMIT 1;
END
