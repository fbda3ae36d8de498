CREATE OR REPLACE PROCEDURE zelto_oppo_powiazane(IN p_action VARCHAR(50), IN p_guid VARCHAR(38), IN p3 VARCHAR(255),
                                                 IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  READS SQL DATA SQL SECURITY INVOKER
  -- 'POWIAZANE': the positions related to the position p_guid, one row per
  -- link: idn, rodzaj, nrdokmag, datawplywu, ilosc, nrdokfin, domagazynu,
  -- zmagazynu, wydano, towrsymb, towrnazwa, wartnet, cenanet, wartmag,
  -- cenamag, f_ilosc and f_wart (the quantity and warehouse value the link
  -- moves) and typpowiazania, the kind of link:
  --   'Dostawa'                the delivery the position was taken from;
  --   'Wydanie z dostawy'      positions taken from this delivery;
  --   'Korekta'                corrections of the position;
  --   'Pozycja korygowana'     the position this one corrects;
  --   'Ta sama pozycja zamówienia'  other positions realising its order position.
  -- No rows (the same columns) for another action or an unknown position;
  -- reads only.
BEGIN
  SELECT R.idn, R.rodzaj, IFNULL(N.nrdokmag, R.nrdokmag) AS nrdokmag, R.datawplywu, R.ilosc,
           IFNULL(NF.nrdokfin, N.nrdokfin) AS nrdokfin, R.domagazynu, R.zmagazynu, R.wydano, R.towrsymb,
           R.towrnazwa, R.wartnet, R.cenanet, R.wartmag, R.cenamag, L.f_ilosc, L.f_wart, L.typpowiazania
      FROM (
        SELECT D.idn AS idn, ABS(P.ilosc) AS f_ilosc, ABS(P.wartmag) AS f_wart, 'Dostawa' AS typpowiazania, 1 AS k
          FROM oppo P JOIN oppo D ON D.GUID = P.Guid_Dostawy
          WHERE P.GUID = p_guid AND P.Guid_Dostawy <> ''
        UNION ALL
        SELECT W.idn, ABS(W.ilosc), ABS(W.wartmag), 'Wydanie z dostawy', 2
          FROM oppo W WHERE W.Guid_Dostawy = p_guid AND W.GUID <> p_guid
        UNION ALL
        SELECT K.idn, K.ilosc, K.wartmag, 'Korekta', 3
          FROM oppo K WHERE K.GUIDKorPO = p_guid AND K.GUID <> p_guid
        UNION ALL
        SELECT O.idn, O.ilosc, O.wartmag, 'Pozycja korygowana', 4
          FROM oppo P JOIN oppo O ON O.GUID = P.GUIDKorPO
          WHERE P.GUID = p_guid AND P.GUIDKorPO <> ''
        UNION ALL
        SELECT Z.idn, Z.ilosc, Z.wartmag, 'Ta sama pozycja zamówienia', 5
          FROM oppo P JOIN oppo Z ON Z.GUIDzm = P.GUIDzm AND Z.GUID <> P.GUID
          WHERE P.GUID = p_guid AND P.GUIDzm <> ''
      ) L
      JOIN oppo R ON R.idn = L.idn
      LEFT JOIN opng N ON N.idn = R.idnoper
      LEFT JOIN opng NF ON NF.idn = R.idnOperfin
      WHERE p_action = 'POWIAZANE'
      ORDER BY L.k, R.datawplywu, R.idn;
END
