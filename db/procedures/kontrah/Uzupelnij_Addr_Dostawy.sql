CREATE OR REPLACE PROCEDURE Uzupelnij_Addr_Dostawy(IN p_guid VARCHAR(38), IN p_kontr VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- Makes the counterparty's first delivery location from its own address:
  -- a location node (type LOC, symbol "Biuro", named "Biuro - " and the
  -- address) under the new key, and a copy of the counterparty's main
  -- address link (type F first) as the location's address. A key that is
  -- taken, or a counterparty without a saved row, changes nothing. Needs
  -- level 3 of "kontrah|poziom".
BEGIN
  DECLARE v_link VARCHAR(38) DEFAULT NULL;
  DECLARE v_adres VARCHAR(500) DEFAULT '';
  CALL _sys_check_right('kontrah|poziom', 3);
  IF IFNULL(p_guid, '') = '' OR NOT EXISTS (SELECT 1 FROM kontrah WHERE GUID = p_kontr)
     OR EXISTS (SELECT 1 FROM erp_area_nodes WHERE GUID = p_guid) THEN
    SELECT 0 AS utworzono;
  ELSE
    SELECT GUID, Adres INTO v_link, v_adres FROM geo_kelt_adr_link
     WHERE objGUID = p_kontr AND objTable = 'kontrah'
     ORDER BY (AdrTyp LIKE '%;F;%' OR AdrTyp = 'F') DESC, LENGTH(Adres) DESC LIMIT 1;
    IF v_link IS NULL THEN
      SELECT TRIM(CONCAT(ulica, ', ', zipcode, ' ', NazwaMiasta)) INTO v_adres FROM kontrah WHERE GUID = p_kontr;
    END IF;
    INSERT INTO erp_area_nodes (GUID, Type, Symbol, Nazwa, ParentGUID, KontrGUID)
      VALUES (p_guid, 'LOC', 'Biuro', LEFT(CONCAT('Biuro - ', IFNULL(v_adres, '')), 150), 'ALL', p_kontr);
    IF v_link IS NOT NULL THEN
      INSERT INTO geo_kelt_adr_link (GUID, objGUID, objTable, geo_kelt_miejsca_ID, geo_kelt_adresy_ID, NrPos, NrLoc,
                                     ZipCode, Post_ID, AdrDescr, ulica_not_GUS, IDCountry, AdrTyp, longitude,
                                     latitude, geo_accuracy, Adres)
        SELECT CONCAT('{', UPPER(UUID()), '}'), p_guid, 'erp_area_nodes', geo_kelt_miejsca_ID, geo_kelt_adresy_ID,
               NrPos, NrLoc, ZipCode, Post_ID, AdrDescr, ulica_not_GUS, IDCountry, '', longitude, latitude,
               geo_accuracy, Adres
          FROM geo_kelt_adr_link WHERE GUID = v_link;
    END IF;
    SELECT 1 AS utworzono;
  END IF;
END
