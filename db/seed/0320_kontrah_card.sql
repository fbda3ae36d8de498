-- The primary dictionaries the counterparty card reads, and the relation
-- kinds between counterparties. Rows a firm changed stay as they are.
INSERT IGNORE INTO slowniki_pierwotne (Slownik_GUID, `Value`, DisplayValue, ParamExtra) VALUES
  ('POWIADOMIENIA_RODZAJE', '0', 'Brak powiadomień', 'Brak'),
  ('POWIADOMIENIA_RODZAJE', '1', 'Powiadomienie SMS', 'SMS'),
  ('POWIADOMIENIA_RODZAJE', '2', 'Powiadomienie e-mail', 'E-mail'),
  ('POWIADOMIENIA_RODZAJE', '3', 'Powiadomienie SMS i e-mail', 'SMS i e-mail'),
  ('kontrah_info_druk_KP_z_WZ_FV', '0', 'Według ustawień programu', ''),
  ('kontrah_info_druk_KP_z_WZ_FV', '1', 'Drukuj KP z WZ i FV', ''),
  ('kontrah_info_druk_KP_z_WZ_FV', '2', 'Nie drukuj KP', ''),
  ('StawkaPodatkuDzialGosp', '0', '0', ''),
  ('StawkaPodatkuDzialGosp', '3', '3', ''),
  ('StawkaPodatkuDzialGosp', '5.5', '5.5', ''),
  ('StawkaPodatkuDzialGosp', '8.5', '8.5', ''),
  ('StawkaPodatkuDzialGosp', '12', '12', ''),
  ('StawkaPodatkuDzialGosp', '15', '15', ''),
  ('StawkaPodatkuDzialGosp', '17', '17', ''),
  ('PRE_TEL', '+48', 'Polska', ''),
  ('PRE_TEL', '+49', 'Niemcy', ''),
  ('PRE_TEL', '+420', 'Czechy', ''),
  ('PRE_TEL', '+421', 'Słowacja', ''),
  ('PRE_TEL', '+370', 'Litwa', ''),
  ('PRE_TEL', '+380', 'Ukraina', ''),
  ('ERP_LOC_PODTYPY', 'Biuro', 'Biuro', ''),
  ('ERP_LOC_PODTYPY', 'Magazyn', 'Magazyn', ''),
  ('ERP_LOC_PODTYPY', 'Sklep', 'Sklep', ''),
  ('ERP_LOC_PODTYPY', 'Oddział', 'Oddział', ''),
  ('ERP_LOC_PODTYPY', 'Budowa', 'Budowa', '');

INSERT IGNORE INTO kontrah_self_links_def (ID_rel, LP, Opis) VALUES
  ('CENTRALA', 1, 'Centrala - oddział'),
  ('WLASCICIEL', 2, 'Właściciel - spółka zależna'),
  ('ODBIORCA', 3, 'Odbiorca towaru w imieniu kontrahenta'),
  ('PARTNER', 4, 'Partner handlowy');
